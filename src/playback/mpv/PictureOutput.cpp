#include "playback/mpv/PictureOutput.h"

namespace rondeka {

PictureOutput PictureOutputForPlatform(QStringView platformName) {
    if (platformName == u"xcb") return PictureOutput::kEmbeddedWindow;
    // "wayland-egl" is the name Qt's Wayland plugin may go by.
    if (platformName.startsWith(u"wayland")) return PictureOutput::kRenderApi;
    return PictureOutput::kNone;
}

}  // namespace rondeka
