/*
 * Converts between twips and pixels for widgets, using the logical DPI of the screen that shows
 * each widget.
 */
#include "ui/WindowMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace rondeka {

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // Falls back from the widget's screen to the primary screen, and to 96 DPI when there is no
    // screen at all.
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

int Px(double twips, const QWidget* widget) { return TwipsToPixels(twips, LogicalDpi(widget)); }

double Twips(int pixels, const QWidget* widget) { return PixelsToTwips(pixels, LogicalDpi(widget)); }

void PlaceInTwips(QWidget* control, double left, double top, double width, double height) {
    // All four values use the control's own screen DPI, so the control sits on the same scale as
    // its parent.
    control->setGeometry(Px(left, control), Px(top, control), Px(width, control),
                         Px(height, control));
}

}  // namespace rondeka
