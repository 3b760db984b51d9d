/*
 * Turns a picture-size mode into the area the picture is shown in. The fixed modes scale the
 * picture's own size, and the screen-share modes keep its aspect over a share of the screen's
 * area.
 */
#include "playback/PictureArea.h"

#include <cmath>

#include "playback/MediaComponent.h"

namespace rondeka {

namespace {

// Width and height with the given area and the picture's aspect ratio.
PixelSize WithArea(double area, PixelSize picture) {
    // With aspect = w/h, sqrt(area·aspect) × sqrt(area/aspect) gives the area and their ratio
    // gives the aspect: 16:9 on a quarter of 1920×1080 (518400) gives 960×540.
    const double aspect = static_cast<double>(picture.width) / picture.height;
    return {static_cast<int>(std::lround(std::sqrt(area * aspect))),
            static_cast<int>(std::lround(std::sqrt(area / aspect)))};
}

}  // namespace

PixelSize PictureAreaSize(int mode, PixelSize picture, PixelSize screen) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const double screenArea = static_cast<double>(screen.width) * screen.height;
    switch (mode) {
        case picture_size::kOwnSize:
            return picture;
        case picture_size::kDouble:
            return {picture.width * 2, picture.height * 2};
        case picture_size::kSixteenthOfScreen:
            return WithArea(screenArea / 16, picture);
        case picture_size::kQuarterOfScreen:
            return WithArea(screenArea / 4, picture);
        case picture_size::kHalfOfScreen:
            return WithArea(screenArea / 2, picture);
        default:
            return {};
    }
}

}  // namespace rondeka
