// What the media component shows around a picture: the picture area of each size mode and
// the time panel's text.

#include <gtest/gtest.h>

#include "playback/MediaComponent.h"
#include "playback/PictureArea.h"
#include "playback/PlayingTimeText.h"
#include "support/PictureSizeModes.h"

namespace rondeka {
namespace {

TEST(PictureAreaTest, SizesOfEachMode) {
    const PixelSize screen{1920, 1080};
    const PixelSize picture{160, 120};  // 4:3
    for (const test::PictureSizeOfMode& c : test::kPictureSizesOf160x120) {
        EXPECT_EQ(PictureAreaSize(c.mode, picture, screen), c.pixels) << "mode " << c.mode;
    }
    // The fill mode, and any mode unknown, have no size of their own.
    for (int mode : {picture_size::kFillWindow, 7}) {
        EXPECT_EQ(PictureAreaSize(mode, picture, screen), (PixelSize{0, 0})) << "mode " << mode;
    }
    // Wide pictures keep their aspect too.
    const PixelSize wide = PictureAreaSize(picture_size::kQuarterOfScreen, {1280, 720}, screen);
    EXPECT_EQ(wide, (PixelSize{960, 540}));
}

TEST(PictureAreaTest, NoPictureTakesNoArea) {
    for (int mode : {picture_size::kOwnSize, picture_size::kDouble,
                     picture_size::kSixteenthOfScreen, picture_size::kQuarterOfScreen,
                     picture_size::kHalfOfScreen}) {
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
