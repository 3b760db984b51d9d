#pragma once
// The picture of the media component: an OpenGL widget into which libmpv's render API draws
// the current video frame.

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

namespace rondeka {

class MpvVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // mpv must outlive the render context: the owner calls ReleaseRenderContext before it
    // destroys the core.
    MpvVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~MpvVideoWidget() override;

    // Frees the render context (the GL context made current for it) and forgets the core.
    // Safe to call more than once.
    void ReleaseRenderContext();

signals:
    // The render context was created (the widget was first shown, or its GL context was made
    // anew): only now may a file be loaded, since libmpv's video output needs the renderer
    // when the file starts. Or it could not be created.
    void RenderContextReady();
    void RenderContextFailed();
    // The GL context is going away (the widget moved to another top-level window without
    // shared GL contexts) and the render context goes with it.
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
