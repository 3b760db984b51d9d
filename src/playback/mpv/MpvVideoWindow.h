#pragma once
// The picture of the media component: a native window that libmpv's own video output draws
// into (mpv's "wid"), on mpv's threads, with the same renderer the mpv player uses. Qt never
// composites the picture, so a frame costs what it costs mpv, and the GUI thread never waits
// on a frame being drawn.
//
// It is a QWindow held in a window container (QWidget::createWindowContainer) rather than a
// native widget: when its top-level window is made anew (changing the stay-in-front hint does
// that) or the component goes full screen, the container moves this window across, so the
// window mpv draws into stays the same. A native widget would be destroyed with the old
// top-level, under mpv.
//
// mpv makes a window of its own inside this one and keeps it at this window's size. mpv's
// window takes no input (the session turns mpv's cursor and keyboard handling off), so clicks
// come up to this window, which passes presses on to the widget given; it never takes the
// keyboard focus, so keys stay with the program's widgets.

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>

namespace rondeka {

class MpvVideoWindow : public QWindow {
    Q_OBJECT
public:
    // clicks: the widget that the window's mouse presses go to, in its own coordinates.
    explicit MpvVideoWindow(QWidget* clicks);

    // Makes the native window now, before it is shown, and says WindowReady: mpv's video output
    // may start in it while the rest of the program's window is built (the window moves into
    // its container when that is shown, and mpv's window with it).
    void MakeNative();

signals:
    // The native window exists: only now may a file be loaded, since mpv's video output takes
    // its window when the file starts.
    void WindowReady(std::int64_t windowId);
    // The native window is about to be destroyed (closing a top-level window destroys the
    // native windows in it): mpv must let go of it before this returns. Shown again, it
    // says WindowReady again.
    void WindowGoing();

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Says WindowReady for the native window there is now, once.
    void Announce();
    void UseBlackBackground();
    void PassOnPress(const QMouseEvent& event);

    QPointer<QWidget> clicks_;
    bool announced_ = false;  // WindowReady was said for the native window there is now
};

}  // namespace rondeka
