/*
 * Tests Lifecycle, which runs the start-up steps against an AppState, a fake user interface and a
 * SettingsFile, and the close steps that write settings back. The fixture builds all three on one
 * Rondeka.ini in a temporary folder. Tests that need a different answer or a different file build
 * their own Lifecycle inside a loop. FakeUserInterface records message boxes, window calls and
 * whether the program ended, and gives answers from a queued list. RunStartUpSteps takes whether
 * another copy is running and returns Ended, WithSettings or WithoutSettings.
 */
#include "core/program/Lifecycle.h"

#include <gtest/gtest.h>

#include <string>

#include "core/AppState.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingModes.h"
#include "support/FakeUserInterface.h"
#include "support/TempFolder.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class LifecycleTest : public testing::Test {
protected:
    // Reads through IniFile, not through the Lifecycle, so the checks see what reached the disk; a
    // 256-byte buffer gives at most 255 bytes of value.
    std::string Value(const std::string& key) {
        return IniFile(path_).ReadValue("Rondeka", key, 256);
    }
    Lifecycle::StartOutcome Start(bool otherCopy) { return lifecycle_.RunStartUpSteps(otherCopy); }

    TempFolder folder_;
    // Members are built in declaration order, so path_ needs folder_ above it, and file_ and
    // lifecycle_ need everything above them.
    std::string path_ = folder_.path() + "Rondeka.ini";
    AppState state_;
    FakeUserInterface ui_;
    SettingsFile file_{path_};
    Lifecycle lifecycle_{state_, ui_, file_};
};

TEST_F(LifecycleTest, FirstStartCreatesTheSettingsFileAndSetsUpTheState) {
    // With no other copy running, no question is asked and the run goes straight to probing and
    // reading the settings.
    EXPECT_EQ(Start(false), Lifecycle::StartOutcome::WithSettings);
    EXPECT_EQ(state_.AppName, "Rondeka");
    EXPECT_EQ(state_.playList.PlayListBound, 3);
    EXPECT_EQ(state_.mediaTypes[13].Caption, "MPE");
    // An rfind at position 0 that returns 0 is a starts-with test, so the probe's Hello line must
    // open the new file.
    EXPECT_EQ(ReadBytes(path_).rfind("[Rondeka]\r\nHello=", 0), 0u);
    EXPECT_EQ(Value("kaifolder"), "True");
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(LifecycleTest, UnwritableSettingsFileAsksWhetherToGoOn) {
    // Each answer gets a fresh state and interface, so the two rounds share no recorded messages
    // or answers.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        AppState state;
        FakeUserInterface ui;
        ui.answers = {answer};
        // The folder does not exist, so the probe cannot write and the start-up asks whether to go
        // on.
        SettingsFile missingFolder(folder_.path() + "no-such-folder/Rondeka.ini");
        Lifecycle lifecycle(state, ui, missingFolder);

        const auto outcome = lifecycle.RunStartUpSteps(false);

        ASSERT_EQ(ui.messages.size(), 1u);
        const MessageRequest& box = ui.messages[0];
        EXPECT_EQ(box.title, "Rondeka:設定ﾌｧｲﾙを更新できません");
        EXPECT_EQ(box.buttons, MessageButtons::YesNo);
        EXPECT_EQ(box.defaultButton, MessageAnswer::No);
        EXPECT_EQ(box.icon, MessageIcon::None);
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(outcome, Lifecycle::StartOutcome::Ended);
            EXPECT_TRUE(ui.programEnded);
        } else {
            // Going on without settings: every setting keeps its zero value and the media
            // types their built-in switches.
            EXPECT_EQ(outcome, Lifecycle::StartOutcome::WithoutSettings);
            EXPECT_FALSE(ui.programEnded);
            EXPECT_FALSE(state.settings.kaifolder);
            EXPECT_FALSE(state.settings.ShowSaiseiControl);
            EXPECT_EQ(state.settings.LastFreeSizeWidth, 0);
            EXPECT_TRUE(state.mediaTypes[3].Enabled);  // MP3, enabled until settings are read
        }
    }
}

TEST_F(LifecycleTest, SecondCopyWithoutQuestionOpensShiftedAndWritesThePlaceAtOnce) {
    // With nijyukidouboushi=False the second copy is not asked about; it opens 200 further right
    // and down, so 1000 becomes 1200 and 2000 becomes 2200, and both are written to the file at
    // once.
    WriteBytes(path_, "[Rondeka]\r\nfrmMainx=1000\r\nfrmMainy=2000\r\nnijyukidouboushi=False\r\n");
    EXPECT_EQ(Start(true), Lifecycle::StartOutcome::WithSettings);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(state_.settings.frmMainx, 1200);
    EXPECT_EQ(state_.settings.frmMainy, 2200);
    EXPECT_EQ(Value("frmMainx"), "1200");
    EXPECT_EQ(Value("frmMainy"), "2200");
}

TEST_F(LifecycleTest, SecondCopyQuestion) {
    for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
        // No nijyukidouboushi line, so its default True applies and the second copy asks first;
        // the file is rewritten each round so both rounds start from 1000 and 2000.
        WriteBytes(path_, "[Rondeka]\r\nfrmMainx=1000\r\nfrmMainy=2000\r\n");
        AppState state;
        FakeUserInterface ui;
        ui.answers = {answer};
        Lifecycle lifecycle(state, ui, file_);

        const auto outcome = lifecycle.RunStartUpSteps(true);

        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "既に起動しています。2重起動しますか？");
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
        EXPECT_EQ(ui.messages[0].title, "");  // the program's name
        const bool goOn = answer == MessageAnswer::Ok;
        EXPECT_EQ(outcome, goOn ? Lifecycle::StartOutcome::WithSettings
                                : Lifecycle::StartOutcome::Ended);
        EXPECT_EQ(ui.programEnded, !goOn);
        // Cancel ends the run before the place is shifted, so the file keeps 1000 and 2000.
        EXPECT_EQ(Value("frmMainx"), goOn ? "1200" : "1000");
        EXPECT_EQ(Value("frmMainy"), goOn ? "2200" : "2000");
    }
}

TEST_F(LifecycleTest, PlaceAtTheEdgeOfTheRangeStaysInIt) {
    WriteBytes(path_, "[Rondeka]\r\nfrmMainx=32700\r\nfrmMainy=-32768\r\nnijyukidouboushi=False\r\n");
    ui_.screen = {600000, 600000};  // a screen wide enough that the place is not moved back
    Start(true);
    // 32700 + 200 is 32900, past the 16-bit maximum, so x is held at 32767; -32768 + 200 is -32568
    // and fits.
    EXPECT_EQ(state_.settings.frmMainx, 32767);
    EXPECT_EQ(state_.settings.frmMainy, -32568);
}

TEST_F(LifecycleTest, ClosingWritesEverySettingThenTheLastPlayKeys) {
    ASSERT_EQ(Start(false), Lifecycle::StartOutcome::WithSettings);
    ui_.ShowWindow(WindowId::Main);
    // The close step takes frmMainx and frmMainy from the window's first two numbers, here 1500
    // and 900.
    ui_.rects[WindowId::Main] = {1500, 900, 4700, 800};
    state_.settings.repeat = repeat_mode::kWholeList;
    state_.settings.LastFileName = "/media/clips/a.avi";
    state_.settings.LastPath = "/media/";
    state_.settings.FileListFormWidth = 5000;

    // The full write comes first and the last-play keys after it, in the order of a real close.
    lifecycle_.MainCloseRequested();
    lifecycle_.SaveLastPlaySettings();

    EXPECT_EQ(Value("repeat"), "2");
    EXPECT_EQ(Value("frmMainx"), "1500");  // the window's real place, not the variable
    EXPECT_EQ(Value("frmMainy"), "900");
    EXPECT_EQ(Value("LastFileName"), "/media/clips/a.avi");
    EXPECT_EQ(Value("LastPath"), "/media/");
    EXPECT_EQ(Value("FileListFormWidth"), "5000");
    EXPECT_EQ(Value("EXEName").empty(), false);
}

// Each key goes in by its own write, so a file that lost them meanwhile gets them in this order.
TEST_F(LifecycleTest, TheCloseStepWritesItsKeysInOrder) {
    Settings& s = state_.settings;
    s.LastFileName = "/media/clips/a.avi";
    s.LastPath = "/media/";
    s.LastFreeSizeWidth = 4700;
    s.LastFreeSizeHeight = -20;
    s.FileListFormWidth = 70000;
    s.FileListFormHeight = 1;
    s.FileListFormTop = -2;
    s.FileListFormLeft = 3;

    // Called alone on an empty folder, it creates the file with the eight keys and writes each
    // value as given, 70000 and the negatives included.
    lifecycle_.SaveLastPlaySettings();

    EXPECT_EQ(ReadBytes(path_),
              "[Rondeka]\r\nLastFileName=/media/clips/a.avi\r\nLastPath=/media/\r\n"
              "LastFreeSizeWidth=4700\r\nLastFreeSizeHeight=-20\r\nFileListFormWidth=70000\r\n"
              "FileListFormHeight=1\r\nFileListFormTop=-2\r\nFileListFormLeft=3\r\n");
}

TEST_F(LifecycleTest, RunThatPlayedNothingLeavesTheLastPlayKeysUntouched) {
    WriteBytes(path_, "[Rondeka]\r\nLastPath=/old/\r\nLastFreeSizeWidth=-1\r\n");
    ASSERT_EQ(Start(false), Lifecycle::StartOutcome::WithSettings);
    state_.settings.LastPath = "/changed/";
    state_.settings.LastFreeSizeHeight = 4321;
    state_.settings.FileListFormTop = 77;

    // The full write covers FileListFormTop but neither LastPath nor the LastFreeSize keys, so of
    // the three changes only 77 reaches the file.
    lifecycle_.MainCloseRequested();
    lifecycle_.SaveLastPlaySettings();

    EXPECT_EQ(Value("LastPath"), "/old/");
    EXPECT_EQ(Value("LastFreeSizeWidth"), "-1");
    EXPECT_EQ(Value("LastFreeSizeHeight"), "1500");  // the default written when it was read
    EXPECT_EQ(Value("LastFileName"), "");
    EXPECT_EQ(Value("FileListFormTop"), "77");
}

// CloseAllWindows closes every shown window except the named one, in the order they were shown,
// and then closes the named one.
TEST(CloseAllWindowsTest, ClosesTheOthersInLoadOrderThenTheLastOne) {
    FakeUserInterface ui;
    for (WindowId w : {WindowId::Main, WindowId::Config, WindowId::FileListView, WindowId::AddExt}) {
        ui.ShowWindow(w);
    }
    // Drops the recorded show calls, so only the closes are compared.
    ui.windowCalls.clear();
    CloseAllWindows(ui, WindowId::Main);
    const std::vector<std::pair<std::string, WindowId>> expected = {
        {"close", WindowId::Config},
        {"close", WindowId::FileListView},
        {"close", WindowId::AddExt},
        {"close", WindowId::Main},
    };
    EXPECT_EQ(ui.windowCalls, expected);
}

}  // namespace
}  // namespace rondeka
