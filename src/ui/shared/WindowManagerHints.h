#pragma once
// What a window says to the window manager beyond Qt's window flags (that it stays out of the
// task bar), and what the manager says back (the frame it put around the window).

#include <QMargins>
#include <QWidget>
#include <optional>

namespace rondeka {

// Tells the window manager (X11: _NET_WM_STATE_SKIP_TASKBAR) to give window no task-bar
// entry. Called before the window is first shown; elsewhere than on X it does nothing.
void KeepOutOfTaskBar(QWidget* window);

// The frame the window manager has put around window, as it tells it (X11:
// _NET_FRAME_EXTENTS), in Qt's device-independent pixels; none until it has taken the window
// on. Null where the window system
// gives no such word (not X11): ask Qt then.
std::optional<std::optional<QMargins>> WindowManagerFrame(const QWidget* window);
}  // namespace rondeka
