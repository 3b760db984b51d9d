#pragma once
// The picture-size modes that scale the picture, each with the area it gives a 4:3 picture of
// 160x120 pixels (tests/media/long.avi) on the 1920x1080 test screen. The reckoning and the
// libmpv component that sizes itself by it are checked against the same table.

#include "playback/MediaComponent.h"
#include "playback/PictureArea.h"

namespace rondeka::test {

struct PictureSizeOfMode {
    int mode;          // picture_size
    PixelSize pixels;  // the picture's area
};

inline constexpr PictureSizeOfMode kPictureSizesOf160x120[] = {
    {picture_size::kOwnSize, {160, 120}},
    {picture_size::kDouble, {320, 240}},
    // A sixteenth of 1920x1080 is 129600 pixels; at 4:3 that is 415.7 x 311.8.
    {picture_size::kSixteenthOfScreen, {416, 312}},
    {picture_size::kQuarterOfScreen, {831, 624}},
    {picture_size::kHalfOfScreen, {1176, 882}},
};

}  // namespace rondeka::test
