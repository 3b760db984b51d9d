#include "playback/mpv/MpvVideoWindow.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>

namespace rondeka {

MpvVideoWindow::MpvVideoWindow(QWidget* clicks) : clicks_(clicks) {
    // Clicking the picture must not move the keyboard focus away from the program's widgets.
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

bool MpvVideoWindow::event(QEvent* event) {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
        announced_) {
        announced_ = false;
        emit WindowGoing();
    }
    return QWindow::event(event);
}

void MpvVideoWindow::MakeNative() {
    create();
    Announce();
}

void MpvVideoWindow::exposeEvent(QExposeEvent* /*event*/) {
    // A native window made anew (after WindowGoing) is told of once it is shown.
    if (isExposed()) Announce();
}

void MpvVideoWindow::Announce() {
    if (announced_) return;
    announced_ = true;
    UseBlackBackground();
    emit WindowReady(static_cast<std::int64_t>(winId()));
}

void MpvVideoWindow::UseBlackBackground() {
    // Seen only where mpv shows nothing: before the first frame, and with sound alone. The X
    // server fills the window itself, so no picture-sized buffer of ours is kept for it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(winId());
    const std::uint32_t black = 0;  // the pixel value of black in a true-colour visual
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &black);
    xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
    xcb_flush(connection);
}

void MpvVideoWindow::mousePressEvent(QMouseEvent* event) { PassOnPress(*event); }

// A double click comes as a second press to a widget that does not handle double clicks.
void MpvVideoWindow::mouseDoubleClickEvent(QMouseEvent* event) { PassOnPress(*event); }

void MpvVideoWindow::PassOnPress(const QMouseEvent& event) {
    if (clicks_ == nullptr) return;
    const QPointF global = event.globalPosition();
    QMouseEvent press(QEvent::MouseButtonPress, clicks_->mapFromGlobal(global), global,
                      event.button(), event.buttons(), event.modifiers());
    QGuiApplication::sendEvent(clicks_, &press);
}

}  // namespace rondeka
