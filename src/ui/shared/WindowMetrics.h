#pragma once
// Twips for Qt widgets: places and sizes of the windows and their controls are given in twips
// and converted with the screen's logical DPI.

#include <QRect>
#include <QWidget>

#include "core/windows/Twips.h"
#include "playback/mpv/WidgetScreen.h"

namespace rondeka {

// The whole area of the screen that shows widget (ScreenOf) in pixels; empty without a screen.
QRect ScreenGeometry(const QWidget* widget = nullptr);

// The logical DPI of the screen that shows widget (96 without a screen).
double LogicalDpi(const QWidget* widget = nullptr);

int Px(double twips, const QWidget* widget = nullptr);
double Twips(int pixels, const QWidget* widget = nullptr);

// Places a control at left, top with size width x height, all in twips.
void PlaceInTwips(QWidget* control, double left, double top, double width, double height);

// A window that tells the program's own resizes from the user's: it is resized through this.
class OwnResizeAware {
public:
    virtual void ResizeOuter(int outerWidth, int outerHeight) = 0;

protected:
    ~OwnResizeAware() = default;
};

// Resizes window to an outer (frame) size in pixels, through OwnResizeAware where the window
// is one. The client keeps at least one pixel each way. The frame is the one FrameMargins
// (OuterGeometry.h) gives, and the size is given again once the real frame is known.
void ResizeOuter(QWidget* window, int outerWidth, int outerHeight);
// The client size that gives window the outer size, at least one pixel each way, with the
// frame FrameMargins gives.
QSize ClientSizeForOuter(const QWidget* window, int outerWidth, int outerHeight);

}  // namespace rondeka
