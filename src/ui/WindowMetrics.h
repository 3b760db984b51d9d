#pragma once
// Twips for Qt widgets: places and sizes of the windows and their controls are given in twips
// and converted with the screen's logical DPI.

#include <QRect>
#include <QWidget>

#include "core/Twips.h"

namespace rondeka {

// The logical DPI of the screen that shows widget (the primary screen before it is shown).
double LogicalDpi(const QWidget* widget = nullptr);

int Px(double twips, const QWidget* widget = nullptr);
double Twips(int pixels, const QWidget* widget = nullptr);

// Places a control at left, top with size width x height, all in twips.
void PlaceInTwips(QWidget* control, double left, double top, double width, double height);

}  // namespace rondeka
