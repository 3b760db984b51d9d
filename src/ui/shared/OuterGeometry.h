#pragma once
// A top-level window's outer geometry (its frame included), which is what the settings keep.
//
// Under a window manager a window's frame is known only once the manager has taken the window
// on, after it is first shown. Until then the frame of the last window of the same kind stands
// in for it (no frame at all for the first one), and once the real frame is known, a place or
// size given before is given again with it, so that the window ends where it was asked to be
// and reads back the same outer geometry.

#include <QMargins>
#include <QRect>
#include <QWidget>

namespace rondeka {

// The frame around window's client area: the window manager's, once known, else the last one
// seen around a window of the same kind, else none.
QMargins FrameMargins(const QWidget* window);

// The window's outer geometry in pixels, its frame as FrameMargins gives it.
QRect OuterGeometry(const QWidget* window);

// Puts window's outer top left corner at outerTopLeft (pixels).
void MoveOuter(QWidget* window, QPoint outerTopLeft);

// Remembers an outer size given to window while its frame is not known yet, so that it is
// given again once the frame is known. ResizeOuter (WindowMetrics.h) calls it.
void KeepOuterSizeUntilFrameKnown(QWidget* window, QSize outerSize);

}  // namespace rondeka
