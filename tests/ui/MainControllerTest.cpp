/*
 * Checks MainController against a fake user interface and a fake media component, which record
 * each call so that a test can read back what the controller did. The fixture fills an AppState
 * with the program name, the media type table and a reset play list, and shows the main window in
 * the fake. It then wires a PlaybackController and the controller to that same state and those
 * same fakes. Each test drives the controller through Load, ButtonClick or Activate, then checks
 * the recorded window, toolbar, message and media calls, or the settings the controller changed.
 */
#include "ui/MainController.h"

#include <gtest/gtest.h>

#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"

namespace rondeka {
namespace {

using test::FakeMediaComponent;
using test::FakeUserInterface;

class MainControllerTest : public testing::Test {
protected:
    MainControllerTest() {
        state_.AppName = "Rondeka";
        InitMediaTypeTable(state_.mediaTypes);
        ResetPlayList(state_.playList);
        ui_.ShowWindow(WindowId::Main);
    }

    AppState state_;
    FakeUserInterface ui_;
    FakeMediaComponent media_;
    // Members are built in declaration order, so playback_ exists before controller_ takes a
    // reference to it; declaring controller_ first would hand it an unbuilt object.
    PlaybackController playback_{state_, media_, ui_};
    MainController controller_{state_, ui_, media_, playback_};
};

TEST_F(MainControllerTest, LoadSetsUpTheWindowAndTheComponentFromTheSettings) {
    state_.settings.ShowSaiseiControl = true;
    state_.settings.showdisplay = true;
    state_.settings.showtracker = false;
    state_.settings.repeat = 1;
    ui_.mainNormal = false;

    // An empty command line names nothing to play, so the checks below see only what the settings
    // and defaults give.
    controller_.Load("");

    EXPECT_EQ(ui_.playbackButtonsShown, std::vector<bool>{true});
    EXPECT_TRUE(ui_.mainNormal);
    EXPECT_EQ(ui_.LastTitle(), "Rondeka");
    EXPECT_EQ(media_.top, 480);
    EXPECT_EQ(media_.left, 0);
    EXPECT_EQ(media_.pictureSizes.back(), picture_size::kOwnSize);
    EXPECT_EQ(media_.timePanels, std::vector<bool>{true});
    EXPECT_EQ(media_.positionBars, std::vector<bool>{false});
    EXPECT_EQ(media_.spareSwitches, std::vector<bool>{false});
    EXPECT_TRUE(ui_.enabled[WindowId::Main]);
    EXPECT_GE(ui_.updateToolbarCalls, 1);
    EXPECT_EQ(media_.playCount, 1000);
    // Nothing to play: the window takes its empty size.
    EXPECT_TRUE(media_.fileNames.empty());
    EXPECT_EQ(ui_.rects[WindowId::Main].width, 4700);
    EXPECT_EQ(ui_.rects[WindowId::Main].height, 800);
}

TEST_F(MainControllerTest, ButtonsRunTheirCommandsAndAnUnknownKeyIsAFatalMessage) {
    state_.playList.PlayListCount = 0;
    controller_.ButtonClick("Replay");  // nothing loaded: nothing happens
    EXPECT_TRUE(media_.fileNames.empty());
    EXPECT_TRUE(ui_.messages.empty());

    controller_.ButtonClick("ShowList");
    EXPECT_TRUE(ui_.IsWindowOpen(WindowId::FileListView));

    // Keys are matched exactly: lowercase "exit" is unknown, though "Exit" closes the program in a
    // later test, and the empty key fails the same way.
    for (const char* key : {"exit", "Bogus", ""}) {
        ui_.messages.clear();
        controller_.ButtonClick(key);
        ASSERT_EQ(ui_.messages.size(), 1u) << key;
        EXPECT_EQ(ui_.messages[0].text, "致命的エラー：ツールボタン");
        EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui_.messages[0].title, "");
    }
}

TEST_F(MainControllerTest, TemaeTwiceReturnsToTheFirstState) {
    // Each press flips the stored setting, the main window's topmost flag and the button's value
    // together.
    controller_.ButtonClick("Temae");
    EXPECT_TRUE(state_.settings.WindowTemae);
    EXPECT_TRUE(ui_.topmost[WindowId::Main]);
    EXPECT_EQ(ui_.buttonValue["Temae"], 1);

    controller_.ButtonClick("Temae");
    EXPECT_FALSE(state_.settings.WindowTemae);
    EXPECT_FALSE(ui_.topmost[WindowId::Main]);
    EXPECT_EQ(ui_.buttonValue["Temae"], 0);
}

TEST_F(MainControllerTest, ActivationAppliesAStoredAlwaysInFront) {
    // With WindowTemae still false, activation must leave both the topmost state and the button
    // alone, so neither map gains an entry.
    controller_.Activate();
    EXPECT_TRUE(ui_.topmost.empty());
    EXPECT_TRUE(ui_.buttonValue.empty());

    state_.settings.WindowTemae = true;
    controller_.Activate();
    EXPECT_TRUE(ui_.topmost[WindowId::Main]);
    EXPECT_EQ(ui_.buttonValue["Temae"], 1);
}

TEST_F(MainControllerTest, ExitClosesTheOtherWindowsFirst) {
    ui_.ShowWindow(WindowId::FileListView);
    // Cleared so that only the calls made by Exit are compared, not the opening of the list window
    // just above.
    ui_.windowCalls.clear();
    controller_.ButtonClick("Exit");
    const std::vector<std::pair<std::string, WindowId>> expected = {
        {"close", WindowId::FileListView}, {"close", WindowId::Main}};
    EXPECT_EQ(ui_.windowCalls, expected);
}

}  // namespace
}  // namespace rondeka
