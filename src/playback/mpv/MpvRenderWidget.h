#pragma once
// The picture of the media component where mpv cannot embed its own window (Qt on Wayland): an
// OpenGL widget that draws each frame through mpv's render API, on the GUI thread, whenever
// mpv says one is due.
//
// The render context lives with the widget's OpenGL context, which Qt makes when the widget is
// first shown and makes anew when the widget moves to another top-level window (going full
// screen and back): each time the render context is made, the widget says RendererReady, and
// before it goes, RendererGoing, so that mpv's output lets go of it first.
//
// The widget takes neither the focus nor the mouse: keys stay with the program's widgets, and
// clicks fall through to the component under it, as they come up from the embedded window.

#include <QOpenGLWidget>

namespace rondeka {

class MpvHandleCore;
class MpvRenderContext;

class MpvRenderWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // core: the handle whose render context this widget makes; it must outlive the render
    // context (StopRendering).
    MpvRenderWidget(MpvHandleCore& core, QWidget* parent);
    ~MpvRenderWidget() override;
    MpvRenderWidget(const MpvRenderWidget&) = delete;
    MpvRenderWidget& operator=(const MpvRenderWidget&) = delete;

    // Lets go of the render context now, for good (the handle is about to go).
    void StopRendering();

signals:
    // mpv may hand frames to the render context from now on (if mpv could not make one, the
    // files play unseen).
    void RendererReady();
    // The render context is about to be destroyed: mpv's output must let go of it before this
    // returns.
    void RendererGoing();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void ReleaseRenderer();
    void ReportSwap();

    MpvHandleCore* core_;  // null once StopRendering was called
    MpvRenderContext* renderer_ = nullptr;
    bool announced_ = false;  // RendererReady was said for the OpenGL context there is now
};

}  // namespace rondeka
