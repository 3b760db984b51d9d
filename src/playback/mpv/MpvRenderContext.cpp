/*
 * Wraps libmpv's OpenGL render context: the constructor makes it for a handle with the program's
 * OpenGL loader and registers OnUpdate, which hands mpv's news on to update_ under updateMutex_;
 * Render draws a frame into a given framebuffer; the destructor unregisters the callback before
 * freeing the context.
 */
#include "playback/mpv/MpvRenderContext.h"

#include <mpv/render_gl.h>

#include <string>
#include <utility>

#include "core/errors/RuntimeError.h"

namespace rondeka {

MpvRenderContext::MpvRenderContext(mpv_handle* mpv, ProcAddress procAddress, void* loaderData) {
    mpv_opengl_init_params openGl{procAddress, loaderData};
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &openGl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // A negative result is libmpv's error code; mpv_error_string supplies its text for the thrown
    // message.
    const int result = mpv_render_context_create(&context_, mpv, params);
    if (result < 0) {
        throw RuntimeError(error_code::kMedia, std::string("libmpv cannot draw with OpenGL here: ") +
                                                   mpv_error_string(result));
    }
    // Registered only once creation succeeded; this is passed as the callback's context so the
    // static OnUpdate can reach the object.
    mpv_render_context_set_update_callback(context_, &MpvRenderContext::OnUpdate, this);
}

MpvRenderContext::~MpvRenderContext() {
    // No update may reach a context being destroyed.
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    mpv_render_context_free(context_);
}

void MpvRenderContext::SetUpdate(std::function<void()> update) {
    std::lock_guard lock(updateMutex_);
    update_ = std::move(update);
    // An update that came while no one listened would otherwise be lost.
    if (update_) update_();
}

void MpvRenderContext::OnUpdate(void* context) {
    // Runs on any of mpv's threads.
    auto* self = static_cast<MpvRenderContext*>(context);
    std::lock_guard lock(self->updateMutex_);
    // update_ runs with the mutex held, so it must not call SetUpdate on this object, which would
    // wait on the same mutex.
    if (self->update_) self->update_();
}

void MpvRenderContext::Render(int framebuffer, int width, int height) {
    // An internal format of 0 leaves mpv to assume the framebuffer's format.
    mpv_opengl_fbo target{framebuffer, width, height, 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context_, params);
}

void MpvRenderContext::ReportSwap() { mpv_render_context_report_swap(context_); }

}  // namespace rondeka
