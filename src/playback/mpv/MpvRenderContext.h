#pragma once
// mpv's render API over OpenGL: mpv draws each video frame into a framebuffer of the program's
// own OpenGL context when asked, instead of into a window of its own. Used where mpv cannot
// embed its window (Qt on Wayland).
//
// Every call, making and destroying included, must come with the OpenGL context it was made
// with current on the calling thread. mpv's video output ("libmpv") works only while a render
// context exists; MpvHandleCore owns it and destroys it before the handle.

#include <functional>
#include <mutex>

struct mpv_handle;
struct mpv_render_context;

namespace rondeka {

class MpvRenderContext {
public:
    // The OpenGL loader: the address of an OpenGL function by name, of the current context.
    using ProcAddress = void* (*)(void* loaderData, const char* name);

    // Throws RuntimeError (error_code::kMedia) when mpv cannot draw with this context.
    MpvRenderContext(mpv_handle* mpv, ProcAddress procAddress, void* loaderData);
    ~MpvRenderContext();
    MpvRenderContext(const MpvRenderContext&) = delete;
    MpvRenderContext& operator=(const MpvRenderContext&) = delete;

    // Called from mpv's threads whenever a frame is due or the picture must be drawn again. It
    // must only hand the news on (no mpv call from inside it). Nothing: none is called.
    void SetUpdate(std::function<void()> update);
    // Draws the current frame into the framebuffer object given (size in device pixels), the
    // picture upright in a framebuffer whose rows run bottom to top, as OpenGL's do.
    void Render(int framebuffer, int width, int height);
    // The frame drawn last has reached the screen (for mpv's frame timing).
    void ReportSwap();

private:
    static void OnUpdate(void* context);

    mpv_render_context* context_ = nullptr;
    // Guards update_, which mpv's threads read while the GUI thread may replace it.
    std::mutex updateMutex_;
    std::function<void()> update_;
};

}  // namespace rondeka
