#pragma once
// How the picture of a file reaches the screen, by the platform Qt runs on. Chosen once, when
// the media component is made.

#include <QStringView>

namespace rondeka {

enum class PictureOutput {
    // mpv's own video output draws into a native window of the X display (MpvVideoWindow).
    kEmbeddedWindow,
    // Where mpv cannot embed its window (Qt on Wayland): the program's OpenGL widget draws
    // each frame through mpv's render API (MpvRenderWidget).
    kRenderApi,
    // No window system to show it on (offscreen, minimal): files play decoded but unseen.
    kNone,
};

// Inline, so that setting up the QApplication for it (PictureApplicationAttributes.h) needs
// no library.
inline PictureOutput PictureOutputForPlatform(QStringView platformName) {
    if (platformName == u"xcb") return PictureOutput::kEmbeddedWindow;
    // "wayland-egl" is the name Qt's Wayland plugin may go by.
    if (platformName.startsWith(u"wayland")) return PictureOutput::kRenderApi;
    return PictureOutput::kNone;
}

}  // namespace rondeka
