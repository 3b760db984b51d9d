#include "playback/mpv/GraphicsDriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace rondeka {

namespace {

EGLDisplay InitialiseSurfacelessDisplay() {
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

GraphicsDriverPreload::~GraphicsDriverPreload() {
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) eglTerminate(static_cast<EGLDisplay>(display_));
}

void GraphicsDriverPreload::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { display_ = InitialiseSurfacelessDisplay(); });
}

}  // namespace rondeka
