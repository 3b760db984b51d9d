/*
 * Converts twips to pixels and back with the logical DPI of the screen that shows a widget, and
 * places controls with it. Windows are resized by outer size: the frame from FrameMargins is taken
 * off to get the client size.
 */
#include "ui/shared/WindowMetrics.h"

#include <QScreen>
#include <algorithm>

#include "ui/shared/OuterGeometry.h"

namespace rondeka {

QRect ScreenGeometry(const QWidget* widget) {
    const QScreen* screen = ScreenOf(widget);
    return screen != nullptr ? screen->geometry() : QRect();
}

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = ScreenOf(widget);
    // Used whenever ScreenOf finds no screen, so conversions still give numbers.
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

int Px(double twips, const QWidget* widget) { return TwipsToPixels(twips, LogicalDpi(widget)); }

double Twips(int pixels, const QWidget* widget) {
    return PixelsToTwips(pixels, LogicalDpi(widget));
}

void PlaceInTwips(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(Px(left, control), Px(top, control), Px(width, control),
                         Px(height, control));
}

QSize ClientSizeForOuter(const QWidget* window, int outerWidth, int outerHeight) {
    const QMargins frame = FrameMargins(window);
    // Outer 800x600 with frame 2, 28, 2, 4 gives a client of 796x568; a frame larger than the
    // outer size clamps to 1.
    return {std::max(1, outerWidth - frame.left() - frame.right()),
            std::max(1, outerHeight - frame.top() - frame.bottom())};
}

void ResizeOuter(QWidget* window, int outerWidth, int outerHeight) {
    // Recorded first, for OwnResizeAware windows too, so the size is given again once the real
    // frame is known.
    KeepOuterSizeUntilFrameKnown(window, {outerWidth, outerHeight});
    // Such windows get the outer size unchanged and do the resize themselves.
    if (auto* aware = dynamic_cast<OwnResizeAware*>(window)) {
        aware->ResizeOuter(outerWidth, outerHeight);
        return;
    }
    window->resize(ClientSizeForOuter(window, outerWidth, outerHeight));
}

}  // namespace rondeka
