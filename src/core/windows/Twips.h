#pragma once
// Window places and sizes are held in twips, 1440 to the inch. This is the one conversion
// between twips and pixels; dpi is the screen's logical dots per inch (96 gives 15 twips a pixel).

#include <cmath>

namespace rondeka {

constexpr double kTwipsPerInch = 1440.0;

inline int TwipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

inline double PixelsToTwips(double pixels, double dpi) { return pixels * kTwipsPerInch / dpi; }

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct TwipsSize {
    double width = 0, height = 0;
};

}  // namespace rondeka
