/*
 * Tests how the fixture's sizing object sets the component's picture size and full-screen state
 * for each screen-size mode and fits the main window around the component. The subclass starts
 * with the play buttons shown, a recorded free size of 4700 by 1500 and the component's top at
 * 480, and its helpers set the main window rectangle and load a video of a given component size.
 * In the fixed modes the window is the component width plus 70, but at least a base width of 4700
 * with buttons or 2105 without, and its height is the top plus the component height plus 400. In
 * resizable mode the component is 50 narrower and 870 lower than the window. A completed fit
 * clears SizingInProgress; a fit with no picture leaves it set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/settings/SettingModes.h"
#include "core/windows/UserInterface.h"
#include "support/PlaybackFixture.h"

namespace rondeka::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shown when ApplyScreenSize gets a mode it does not know.
constexpr const char* kBadModeMessage = "スクリーンサイズ調整でエラーが起りました";

class VideoSizingTest : public PlaybackTest {
protected:
    VideoSizingTest() {
        // With the buttons shown the base window width is 4700.
        state.settings.ShowSaiseiControl = true;
        // As the settings file gives them on a first start.
        state.settings.LastFreeSizeWidth = 4700;
        state.settings.LastFreeSizeHeight = 1500;
        // The component's top, which adds to the fitted window height.
        media.top = 480;
    }

    // Sets only the main window rectangle, placed at the origin.
    void SetWindow(double width, double height) {
        ui.rects[WindowId::Main] = {0, 0, width, height};
    }
    TwipsRect Window() const { return ui.WindowRect(WindowId::Main); }

    // Entry 1 of 2 loaded with a picture of the given component size.
    void LoadedVideo(double width, double height) {
        PlayingEntry(1, 2);
        // A nonzero picture size makes the fit treat the entry as a video.
        media.pictureWidth = 200;
        media.pictureHeight = 133;
        media.width = width;
        media.height = height;
    }
};

// Every non-full-screen mode first turns full screen off, then sets its own picture size.
TEST_F(VideoSizingTest, EachModeSetsItsPictureSizeWithFullScreenOff) {
    struct Case {
        int mode;
        int pictureSize;
    };
    for (const Case& c : {Case{screen_size::kStandard, picture_size::kOwnSize},
                          Case{screen_size::kDouble, picture_size::kDouble},
                          Case{screen_size::kSixteenthOfScreen, picture_size::kSixteenthOfScreen},
                          Case{screen_size::kQuarterOfScreen, picture_size::kQuarterOfScreen},
                          Case{screen_size::kHalfOfScreen, picture_size::kHalfOfScreen}}) {
        SCOPED_TRACE(c.mode);
        media.pictureSizes.clear();
        media.fullScreens.clear();
        sizing.ApplyScreenSize(c.mode);
        EXPECT_THAT(media.pictureSizes, ElementsAre(c.pictureSize));
        EXPECT_THAT(media.fullScreens, ElementsAre(false));
    }
    EXPECT_THAT(ui.messages, IsEmpty());
}

TEST_F(VideoSizingTest, FullScreenModeLeavesThePictureSizeAlone) {
    sizing.ApplyScreenSize(screen_size::kFullScreen);
    // Full screen is always turned off first and then on again.
    EXPECT_THAT(media.fullScreens, ElementsAre(false, true));
    EXPECT_THAT(media.pictureSizes, IsEmpty());
}

// Resizable mode applies half of the screen, then fill-window, and sizes the component from the
// window.
TEST_F(VideoSizingTest, ResizableModeFitsTheComponentIntoTheWindow) {
    SetWindow(6000, 4000);
    sizing.ApplyScreenSize(screen_size::kResizable);
    EXPECT_THAT(media.pictureSizes,
                ElementsAre(picture_size::kHalfOfScreen, picture_size::kFillWindow));
    // 6000 - 50 = 5950 and 4000 - 870 = 3130.
    EXPECT_EQ(media.width, 5950);
    EXPECT_EQ(media.height, 3130);
}

TEST_F(VideoSizingTest, AWindowTooLowForTheComponentKeepsHalfTheScreen) {
    SetWindow(6000, 860);  // 860 - 870 would be a negative height
    media.height = 1234;
    sizing.ApplyScreenSize(screen_size::kResizable);
    // The fill-window step is skipped because the height would be negative.
    EXPECT_THAT(media.pictureSizes, ElementsAre(picture_size::kHalfOfScreen));
    EXPECT_EQ(media.width, 5950);  // the step before the refused one stays done
    EXPECT_EQ(media.height, 1234);
}

TEST_F(VideoSizingTest, AnUnknownModeShowsAnErrorAndOnlyTurnsFullScreenOff) {
    // Values on both sides of the known modes.
    for (int mode : {7, -1}) {
        SCOPED_TRACE(mode);
        ui.messages.clear();
        media.fullScreens.clear();
        sizing.ApplyScreenSize(mode);
        // Full screen is turned off before the mode is checked.
        EXPECT_THAT(media.fullScreens, ElementsAre(false));
        EXPECT_THAT(media.pictureSizes, IsEmpty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kBadModeMessage);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    }
}

// Whether the list is empty or the entry is a sound file with no picture, the window takes the
// base width and a height of 800.
TEST_F(VideoSizingTest, WithoutAPictureTheWindowTakesTheBaseSize) {
    struct Case {
        bool buttons;
        int mode;
        bool emptyList;  // else a sound file
        double width;
    };
    using namespace screen_size;
    // The width depends only on the buttons: 4700 with them and 2105 without, whatever the mode.
    for (const Case& c :
         {Case{true, kStandard, true, 4700}, Case{false, kStandard, true, 2105},
          Case{true, kStandard, false, 4700}, Case{true, kDouble, false, 4700},
          Case{true, kFullScreen, false, 4700}, Case{true, kSixteenthOfScreen, false, 4700},
          Case{true, kQuarterOfScreen, false, 4700}, Case{true, kHalfOfScreen, false, 4700},
          Case{true, kResizable, false, 4700}, Case{false, kDouble, false, 2105}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " empty " << c.emptyList);
        state.settings.ShowSaiseiControl = c.buttons;
        state.settings.screensize = static_cast<int16_t>(c.mode);
        if (c.emptyList) {
            ResetPlayList(state.playList);
        } else {
            LoadedVideo(3000, 2000);
            // A zero picture size makes the loaded entry count as a sound file.
            media.pictureWidth = media.pictureHeight = 0;
        }
        SetWindow(9000, 6000);

        sizing.FitWindowToVideo();

        EXPECT_EQ(Window().width, c.width);
        EXPECT_EQ(Window().height, 800);
        // Left set on purpose: the user's drags are kept while there is no picture.
        EXPECT_TRUE(state.flags.SizingInProgress);
    }
}

// With showtracker on, a sound file gets the same mode-based fit as a video, and the fit
// completes.
TEST_F(VideoSizingTest, ASoundFileWithATimePanelOrPositionBarIsSizedByItsMode) {
    LoadedVideo(3000, 700);
    media.pictureWidth = media.pictureHeight = 0;
    state.settings.showtracker = true;
    sizing.FitWindowToVideo();
    EXPECT_EQ(Window().width, 4700);
    // The component's top of 480, plus its height of 700, plus 400.
    EXPECT_EQ(Window().height, 480 + 700 + 400);
    EXPECT_FALSE(state.flags.SizingInProgress);
}

TEST_F(VideoSizingTest, NothingLoadedLeavesTheWindowAlone) {
    // FillList leaves CurrentIndex at 0, so nothing is loaded.
    FillList(3);
    SetWindow(9000, 6000);
    sizing.FitWindowToVideo();
    EXPECT_EQ(Window().width, 9000);
    EXPECT_TRUE(state.flags.SizingInProgress);
}

// The open-complete event sizes the window around the component.
TEST_F(VideoSizingTest, FixedModesFitTheWindowAroundTheComponent) {
    struct Case {
        bool buttons;
        int mode;
        double componentWidth;
        double width;
    };
    using namespace screen_size;
    for (const Case& c :
         {Case{true, kStandard, 3000, 4700}, Case{false, kStandard, 3000, 3070},
          Case{true, kDouble, 6000, 6070}, Case{true, kHalfOfScreen, 4630, 4700},
          Case{false, kSixteenthOfScreen, 2000, 2105}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.componentWidth);
        state.settings.ShowSaiseiControl = c.buttons;
        state.settings.screensize = static_cast<int16_t>(c.mode);
        LoadedVideo(c.componentWidth, 2000);
        SetWindow(100, 100);

        // RaiseOpenComplete raises the component's open-complete event, which runs the fit.
        media.RaiseOpenComplete();

        EXPECT_EQ(Window().width, c.width);
        // 480 + 2000 + 400.
        EXPECT_EQ(Window().height, 2880);
        EXPECT_FALSE(state.flags.SizingInProgress);
    }
}

// In full-screen mode the window is not resized, yet the fit still counts as done.
TEST_F(VideoSizingTest, FullScreenModeLeavesTheWindowAlone) {
    state.settings.screensize = screen_size::kFullScreen;
    LoadedVideo(3000, 2000);
    SetWindow(5000, 3000);
    sizing.FitWindowToVideo();
    EXPECT_EQ(Window().width, 5000);
    EXPECT_EQ(Window().height, 3000);
    EXPECT_FALSE(state.flags.SizingInProgress);
}

TEST_F(VideoSizingTest, ResizableModeOnAFirstStartTakesTheRecordedSize) {
    state.settings.screensize = screen_size::kResizable;
    LoadedVideo(3000, 2000);
    // The window size of a first start, below the recorded 4700 by 1500.
    SetWindow(4700, 800);

    sizing.FitWindowToVideo();

    EXPECT_EQ(Window().width, 4700);
    EXPECT_EQ(Window().height, 1500);
    // The component follows the restored window: 4700 - 50 and 1500 - 870.
    EXPECT_EQ(media.width, 4650);
    EXPECT_EQ(media.height, 630);
    EXPECT_EQ(media.pictureSize, picture_size::kFillWindow);
    EXPECT_FALSE(state.flags.SizingInProgress);
}

// Against a recorded 6000 by 4000, each window side below its recorded size is raised to it, and
// larger sides are kept.
TEST_F(VideoSizingTest, ResizableModeRestoresAWindowDraggedTooSmall) {
    struct Case {
        double width, height;
        double expectedWidth, expectedHeight;
    };
    state.settings.LastFreeSizeWidth = 6000;
    state.settings.LastFreeSizeHeight = 4000;
    for (const Case& c : {Case{7000, 5000, 7000, 5000}, Case{4700, 5000, 6000, 5000},
                          Case{7000, 800, 7000, 4000}, Case{3000, 500, 6000, 4000}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        state.settings.screensize = screen_size::kResizable;
        LoadedVideo(3000, 2000);
        SetWindow(c.width, c.height);
        sizing.FitWindowToVideo();
        EXPECT_EQ(Window().width, c.expectedWidth);
        EXPECT_EQ(Window().height, c.expectedHeight);
        // The component is 50 narrower than the fitted window.
        EXPECT_EQ(media.width, c.expectedWidth - 50);
    }
    // A recorded width below the base width gives the base width.
    state.settings.LastFreeSizeWidth = 3000;
    SetWindow(4000, 5000);
    sizing.FitWindowToVideo();
    // The window width of 4000 is below the base width, so it is raised to 4700 rather than to the
    // recorded 3000.
    EXPECT_EQ(Window().width, 4700);
}

// In resizable mode a resize records the window size, rounded, and resizes the component to fit.
TEST_F(VideoSizingTest, ResizeHandlerRecordsTheUsersSizeInResizableMode) {
    state.settings.screensize = screen_size::kResizable;
    LoadedVideo(3000, 2000);
    SetWindow(6000.4, 3000.6);

    sizing.OnMainWindowResized();

    // Rounded to the nearest whole number: 6000.4 gives 6000 and 3000.6 gives 3001.
    EXPECT_EQ(state.settings.LastFreeSizeWidth, 6000);
    EXPECT_EQ(state.settings.LastFreeSizeHeight, 3001);
    // The component uses the unrounded size: 6000.4 - 50 and 3000.6 - 870.
    EXPECT_DOUBLE_EQ(media.width, 5950.4);
    EXPECT_DOUBLE_EQ(media.height, 2130.6);
    EXPECT_EQ(Window().width, 6000.4);  // the user's size stays
}

TEST_F(VideoSizingTest, ResizeHandlerSpringsBackInFixedModesAndWaitsWhileSizing) {
    state.settings.screensize = screen_size::kStandard;
    LoadedVideo(5000, 2000);
    SetWindow(9000, 9000);
    sizing.OnMainWindowResized();
    // A fixed mode springs back to 5000 + 70 and 480 + 2000 + 400.
    EXPECT_EQ(Window().width, 5070);
    EXPECT_EQ(Window().height, 2880);
    EXPECT_EQ(state.settings.LastFreeSizeWidth, 4700);  // recorded only in resizable mode

    // While a fit is in progress the resize handler changes nothing, in any mode.
    state.flags.SizingInProgress = true;
    state.settings.screensize = screen_size::kResizable;
    SetWindow(9000, 9000);
    sizing.OnMainWindowResized();
    EXPECT_EQ(Window().width, 9000);
    EXPECT_EQ(state.settings.LastFreeSizeWidth, 4700);
    EXPECT_EQ(media.width, 5000);
}

// Only the width is fitted, to the base width, and the sizing flag is cleared.
TEST_F(VideoSizingTest, SetMainWindowWidthTakesTheBaseWidthAndKeepsTheHeight) {
    SetWindow(9000, 3000);
    state.flags.SizingInProgress = true;  // as an earlier fit without a picture left it
    state.settings.ShowSaiseiControl = false;
    sizing.SetMainWindowWidth();
    EXPECT_EQ(Window().width, 2105);
    EXPECT_EQ(Window().height, 3000);
    EXPECT_FALSE(state.flags.SizingInProgress);
}

TEST_F(VideoSizingTest, AFailingComponentEndsTheFitAndClearsTheSizingFlag) {
    LoadedVideo(3000, 2000);
    SetWindow(100, 100);
    // The component fails when asked for the picture width.
    media.failing = {"PictureWidth"};
    sizing.FitWindowToVideo();
    // The window is left as it was, but the flag is still cleared so that later resizes are not
    // held back.
    EXPECT_EQ(Window().width, 100);
    EXPECT_FALSE(state.flags.SizingInProgress);
}

}  // namespace
}  // namespace rondeka::test
