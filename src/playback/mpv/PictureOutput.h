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

PictureOutput PictureOutputForPlatform(QStringView platformName);

}  // namespace rondeka
