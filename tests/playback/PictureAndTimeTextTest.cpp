// What the media component shows around a picture: the picture area of each size mode and
// the time panel's text.

#include <gtest/gtest.h>

#include "playback/MediaComponent.h"
#include "playback/PictureArea.h"
#include "playback/PlayingTimeText.h"

namespace rondeka {
namespace {

TEST(PictureAreaTest, SizesOfEachMode) {
    const PixelSize screen{1920, 1080};
    const PixelSize picture{160, 120};  // 4:3
    struct Case {
        int mode;
        PixelSize expected;
    };
    const Case cases[] = {
        {picture_size::kOwnSize, {160, 120}},
        {picture_size::kDouble, {320, 240}},
        // A sixteenth of 1920x1080 is 129600 pixels; at 4:3 that is 415.7 x 311.8.
        {picture_size::kSixteenthOfScreen, {416, 312}},
        {picture_size::kQuarterOfScreen, {831, 624}},
        {picture_size::kHalfOfScreen, {1176, 882}},
        {picture_size::kFillWindow, {0, 0}},
        {7, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureAreaSize(c.mode, picture, screen), c.expected) << "mode " << c.mode;
    }
    // Wide pictures keep their aspect too.
    const PixelSize wide = PictureAreaSize(picture_size::kQuarterOfScreen, {1280, 720}, screen);
    EXPECT_EQ(wide, (PixelSize{960, 540}));
}

TEST(PictureAreaTest, NoPictureTakesNoArea) {
    for (int mode : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(PictureAreaSize(mode, {0, 0}, {1920, 1080}), (PixelSize{0, 0}));
    }
}

TEST(PlayingTimeTextTest, MinutesAndSecondsWithHoursWhenLong) {
    EXPECT_EQ(PlayingTimeText(1.9, 3.0), "00:01 / 00:03");
    EXPECT_EQ(PlayingTimeText(0, 0), "00:00 / 00:00");
    EXPECT_EQ(PlayingTimeText(-1, 61.5), "00:00 / 01:01");
    EXPECT_EQ(PlayingTimeText(3599.9, 3600), "59:59 / 1:00:00");
    EXPECT_EQ(PlayingTimeText(0.0 / 0.0, 36000 + 62), "00:00 / 10:01:02");
}

}  // namespace
}  // namespace rondeka
