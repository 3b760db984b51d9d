#pragma once
// The picture of the media component: a native OpenGL window into which libmpv's render API
// draws the current video frame. The component embeds it with QWidget::createWindowContainer.
//
// A window of its own, not an OpenGL widget: libmpv draws straight into the window's
// framebuffer and the frame is swapped to the screen as it is. An OpenGL widget draws into an
// offscreen framebuffer that Qt then composites with every other widget of the top-level
// window, once per video frame; with software OpenGL that second full-window pass costs as much
// as the picture itself.
//
// The window takes no input: keys and clicks go to the widgets under it, the component first.

#include <QOpenGLWindow>

struct mpv_handle;
struct mpv_render_context;

namespace rondeka {

class MpvVideoWindow : public QOpenGLWindow {
    Q_OBJECT
public:
    // mpv must outlive the render context: the owner calls ReleaseRenderContext before it
    // destroys the core.
    explicit MpvVideoWindow(mpv_handle* mpv, QWindow* parent = nullptr);
    ~MpvVideoWindow() override;

    // Frees the render context (the GL context made current for it) and forgets the core.
    // Safe to call more than once.
    void ReleaseRenderContext();

signals:
    // The render context was created (the window was first exposed, or its GL context was made
    // anew): only now may a file be loaded, since libmpv's video output needs the renderer
    // when the file starts. Or it could not be created.
    void RenderContextReady();
    void RenderContextFailed();
    // The GL context is going away (the native window is destroyed) and the render context
    // goes with it.
    void RenderContextLost();
    // A new video frame has been drawn and has reached the screen.
    void FramePresented();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void OnContextAboutToBeDestroyed();
    void FreeRenderContext();

    mpv_handle* mpv_;
    mpv_render_context* render_ = nullptr;
    bool frameDrawn_ = false;  // the last paint drew a new video frame, not yet swapped
};

}  // namespace rondeka
