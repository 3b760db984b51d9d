#include "playback/mpv/MpvVideoWidget.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace rondeka {

namespace {

void* GetProcAddress(void* /*context*/, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) return nullptr;
    return reinterpret_cast<void*>(context->getProcAddress(QByteArray(name)));
}

// Called by libmpv on any of its threads when a new frame is ready: it only asks the GUI
// thread for a repaint, never touches the renderer itself.
void OnRenderUpdate(void* widget) {
    auto* self = static_cast<MpvVideoWidget*>(widget);
    QMetaObject::invokeMethod(
        self, [self] { self->update(); }, Qt::QueuedConnection);
}

}  // namespace

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent)
    : QOpenGLWidget(parent), mpv_(mpv) {
    // Keys and clicks belong to the component around the picture.
    setFocusPolicy(Qt::NoFocus);
    // Tells libmpv when a frame reached the screen, for its frame timing.
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (render_ != nullptr) mpv_render_context_report_swap(render_);
        if (frameDrawn_) {
            frameDrawn_ = false;
            emit FramePresented();
        }
    });
}

MpvVideoWidget::~MpvVideoWidget() {
    ReleaseRenderContext();
    // QOpenGLWidget destroys the context after this destructor: nothing may call back here.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
}

void MpvVideoWidget::initializeGL() {
    // A GL context made anew (the widget moved to another window) drops the old one's
    // renderer through aboutToBeDestroyed; this builds the renderer for the new context.
    FreeRenderContext();
    if (mpv_ == nullptr) return;
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &MpvVideoWidget::OnContextAboutToBeDestroyed, Qt::DirectConnection);

    mpv_opengl_init_params glInit{};
    glInit.get_proc_address = &GetProcAddress;
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        emit RenderContextFailed();
        return;
    }
    mpv_render_context_set_update_callback(render_, &OnRenderUpdate, this);
    emit RenderContextReady();
}

void MpvVideoWidget::paintGL() {
    if (render_ == nullptr) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{};
    fbo.fbo = static_cast<int>(defaultFramebufferObject());
    fbo.w = static_cast<int>(width() * ratio);
    fbo.h = static_cast<int>(height() * ratio);
    // Whether this paint brings a new video frame, or repeats the last (after a resize, say).
    frameDrawn_ = (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) != 0;
    int flipY = 1;  // the widget's framebuffer has its origin at the bottom
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_, params);
}

void MpvVideoWidget::FreeRenderContext() {
    if (render_ == nullptr) return;
    // libmpv frees GL objects of the renderer: its context must be current.
    const bool madeCurrent = context() != nullptr && context()->isValid();
    if (madeCurrent) makeCurrent();
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    render_ = nullptr;
    if (madeCurrent) doneCurrent();
}

void MpvVideoWidget::OnContextAboutToBeDestroyed() {
    if (render_ == nullptr) return;
    // libmpv drops the running file's video with its renderer; the owner picks it up again
    // once the renderer is back.
    emit RenderContextLost();
    FreeRenderContext();
}

void MpvVideoWidget::ReleaseRenderContext() {
    FreeRenderContext();
    mpv_ = nullptr;
}

}  // namespace rondeka
