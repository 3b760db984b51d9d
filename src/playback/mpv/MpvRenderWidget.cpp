#include "playback/mpv/MpvRenderWidget.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "core/errors/RuntimeError.h"
#include "playback/mpv/MpvHandleCore.h"
#include "playback/mpv/MpvRenderContext.h"

namespace rondeka {

namespace {

void* OpenGlProcAddress(void* /*loaderData*/, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) return nullptr;
    return reinterpret_cast<void*>(context->getProcAddress(name));
}

}  // namespace

MpvRenderWidget::MpvRenderWidget(MpvHandleCore& core, QWidget* parent)
    : QOpenGLWidget(parent), core_(&core) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // mpv's frame timing learns when each frame reached the screen.
    connect(this, &QOpenGLWidget::frameSwapped, this, &MpvRenderWidget::ReportSwap);
}

MpvRenderWidget::~MpvRenderWidget() {
    // The OpenGL context is destroyed after this part of the widget: its last signal must not
    // reach it.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
    ReleaseRenderer();
}

void MpvRenderWidget::StopRendering() {
    ReleaseRenderer();
    core_ = nullptr;
}

void MpvRenderWidget::initializeGL() {
    if (core_ == nullptr) return;
    // Called with the new context current; its end takes the render context with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MpvRenderWidget::ReleaseRenderer,
            Qt::DirectConnection);
    try {
        renderer_ = &core_->StartRendering(&OpenGlProcAddress, nullptr);
        // From mpv's threads: a frame is due, drawn on the GUI thread.
        renderer_->SetUpdate([this] {
            QMetaObject::invokeMethod(
                this, [this] { update(); }, Qt::QueuedConnection);
        });
    } catch (const RuntimeError&) {
        renderer_ = nullptr;  // mpv cannot draw here: its output falls back to none
    }
    announced_ = true;
    emit RendererReady();
}

void MpvRenderWidget::paintGL() {
    if (renderer_ == nullptr) {
        // Black where there is nothing to draw.
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The framebuffer has the widget's size in device pixels, scale factor included.
    const QSize pixels = size() * devicePixelRatio();
    renderer_->Render(static_cast<int>(defaultFramebufferObject()), pixels.width(),
                      pixels.height());
}

void MpvRenderWidget::ReportSwap() {
    if (renderer_ == nullptr) return;
    makeCurrent();
    renderer_->ReportSwap();
    doneCurrent();
}

void MpvRenderWidget::ReleaseRenderer() {
    if (!announced_) return;
    announced_ = false;
    emit RendererGoing();
    if (renderer_ == nullptr || core_ == nullptr) return;
    renderer_ = nullptr;
    makeCurrent();
    core_->StopRendering();
    doneCurrent();
}

}  // namespace rondeka
