#pragma once
// Reading what the screen shows of a window, where mpv draws the picture in a window of its own.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace rondeka::test {

// What the screen shows of the widget, with its window raised first. The GUI tests run side by
// side on one X server, and the screen holds only what is on top: another test's window lying
// over this one would be read instead. Raised, the window is exposed and mpv draws its picture
// again, so callers poll (WaitFor) until what they look for is there.
inline QImage GrabFromTheTop(QWidget& widget) {
    widget.window()->raise();
    QScreen* screen = widget.screen();
    if (screen == nullptr) return {};
    return screen->grabWindow(widget.winId()).toImage();
}

}  // namespace rondeka::test
