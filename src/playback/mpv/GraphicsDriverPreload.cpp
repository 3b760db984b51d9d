/*
 * Decides from a file's name whether a video is likely, and runs a surfaceless EGL initialisation
 * on a thread of its own, keeping the display until the object goes.
 */
#include "playback/mpv/GraphicsDriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <string>

#include "core/media/MediaTypeTable.h"
#include "core/text/AsciiText.h"

namespace rondeka {

namespace {

constexpr std::string_view kVideoExtensions[] = {
    "3GP", "ASF", "AVI", "DIVX", "FLV", "IVF", "M1V", "M2TS", "M4V", "MKV",  "MOV", "MP4",
    "MPE", "MPEG", "MPG", "MPV2", "MTS", "OGV", "QT",  "TS",  "VOB", "WEBM", "WMV",
};

EGLDisplay InitialiseSurfacelessDisplay() {
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Where the platform is missing, no display is made and nothing is loaded.
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0;
    EGLint minor = 0;
    // This initialisation is what loads the driver; when it fails, display_ stays null and the
    // destructor terminates nothing.
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

bool NameSaysVideo(std::string_view path) {
    // The extension is compared in upper case, so "clip.Mkv" matches MKV.
    const std::string extension = ToUpperAscii(GetExtension(FileNameOf(path)));
    return std::ranges::find(kVideoExtensions, extension) != std::end(kVideoExtensions);
}

GraphicsDriverPreload::~GraphicsDriverPreload() {
    // The thread writes display_, so it is read only after the join.
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) eglTerminate(static_cast<EGLDisplay>(display_));
}

void GraphicsDriverPreload::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { display_ = InitialiseSurfacelessDisplay(); });
}

}  // namespace rondeka
