/*
 * Drives MainController against the playback fixture's fake media component and user interface,
 * plus a fake view that counts toolbar drawings and holds the window's normal state. The fixture
 * builds a settings file in a temporary folder, a Lifecycle over it and the controller, then
 * attaches the view. One test has media, the UI and the main window write into a shared journal to
 * check the order of Load's steps. Others check what Load takes from the settings, which command
 * each toolbar key runs, the window buttons, unknown keys, activation and toolbar redrawing. Most
 * tests first call UseRealToolbar so that Button() reads the controller's own toolbar model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/Lifecycle.h"
#include "core/settings/SettingsFile.h"
#include "core/windows/MainWindowLayout.h"
#include "support/PlaybackFixture.h"
#include "support/TempFolder.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowView.h"
#include "ui/main/ToolbarModel.h"

namespace rondeka {
namespace {

using test::TempFolder;

// The main window as its controller draws it.
class FakeMainWindowView : public MainWindowView {
public:
    // Counts DrawToolbar calls so a test can see that the controller pushed its model to the view.
    int toolbarDrawings = 0;
    // Set false by a test to check that Load brings the window back through SetNormal.
    bool normal = true;
    void DrawToolbar(const ToolbarModel&) override { ++toolbarDrawings; }
    bool IsNormal() const override { return normal; }
    void SetNormal() override { normal = true; }
};

class MainControllerTest : public test::PlaybackTest {
protected:
    // Fills the media type table, shows the main window in the fake UI and attaches the view
    // before any test calls the controller.
    MainControllerTest() {
        InitMediaTypeTable(state.mediaTypes);
        ui.ShowWindow(WindowId::Main);
        controller_.SetView(&view_);
    }

    // The program's main window port is the controller itself.
    void UseRealToolbar() { ui.mainWindowPort = &controller_; }
    // Looks up the controller's model by key; ToolbarModel::ButtonByKey is case-sensitive and
    // throws std::out_of_range for an unknown key.
    const ToolButton& Button(const char* key) { return controller_.Toolbar().ButtonByKey(key); }

    // Members are built in declaration order: the folder before the settings file that lives in
    // it, the file before lifecycle_, and lifecycle_ and view_ before controller_, which takes
    // lifecycle_.
    TempFolder folder_;
    SettingsFile settingsFile_{folder_.path() + "/Rondeka.ini"};
    Lifecycle lifecycle_{state, ui, settingsFile_};
    FakeMainWindowView view_;
    MainController controller_{state, ui, media, controller, lifecycle_};
};

TEST_F(MainControllerTest, LoadStepsRunInTheirOrder) {
    test::WriteBytes(folder_.path() + "/clip.avi", "not really a clip");
    // One journal shared by media, the UI and the main window, so their calls land in a single
    // sequence.
    std::vector<std::string> journal;
    media.journal = &journal;
    ui.journal = &journal;
    ui.mainWindow.journal = &journal;
    // The standard screensize gives the two screensize steps, SetFullScreen then SetPictureSize.
    state.settings.screensize = screen_size::kStandard;

    controller_.Load(folder_.path() + "/clip.avi");

    // UpdateToolbarButtons is expected three times: after EnableMain, after SetPlayCount as the
    // list is built, and after the file name and title are set.
    const std::vector<std::string> expected = {
        "ShowPlaybackButtons", "SetNormal", "SetMainTitle", "SetTop",
        "SetLeft",                          // the component's place
        "SetFullScreen", "SetPictureSize",  // the screensize mode
        "SetTimePanel", "SetPositionBar", "SetSpareSwitch", "EnableMain", "UpdateToolbarButtons",
        "SetPlayCount",
        // The command line names a playable file: it plays as a one-entry list.
        "UpdateToolbarButtons", "SetFileName", "SetMainTitle", "UpdateToolbarButtons",
        "SetWindowSize",  // the window fitted last
    };
    // A whole-vector comparison, so an extra, missing or reordered call fails.
    EXPECT_EQ(journal, expected);
}

TEST_F(MainControllerTest, LoadSetsUpTheWindowAndTheComponentFromTheSettings) {
    UseRealToolbar();
    // With playback buttons off, Pause is hidden while Config stays, and the empty window takes
    // the width without buttons.
    state.settings.ShowSaiseiControl = false;
    state.settings.showdisplay = true;
    state.settings.showtracker = false;
    // Repeating each file sets the play count to kPlaysPerFileRepeated.
    state.settings.repeat = repeat_mode::kEachFile;
    view_.normal = false;

    // An empty path stands for no file on the command line.
    controller_.Load("");

    EXPECT_FALSE(Button(button::Pause).Visible);
    EXPECT_TRUE(Button(button::Config).Visible);
    EXPECT_TRUE(view_.normal);
    EXPECT_EQ(ui.LastTitle(), "Rondeka");
    EXPECT_EQ(media.top, 480);
    EXPECT_EQ(media.left, 0);
    // One-element vectors: Load calls each of these setters exactly once.
    EXPECT_EQ(media.timePanels, std::vector<bool>{true});
    EXPECT_EQ(media.positionBars, std::vector<bool>{false});
    EXPECT_EQ(media.spareSwitches, std::vector<bool>{false});
    EXPECT_TRUE(ui.enabled[WindowId::Main]);
    EXPECT_EQ(media.playCount, repeat_mode::kPlaysPerFileRepeated);
    // Nothing to play: the window takes its empty size, narrow without the playback buttons.
    EXPECT_TRUE(media.fileNames.empty());
    EXPECT_EQ(ui.rects[WindowId::Main].width, main_window_layout::kBaseWidthWithoutButtons);
    EXPECT_EQ(ui.rects[WindowId::Main].height, main_window_layout::kNoPictureHeight);
}

// Each button over a list of five clips with the third one playing ten seconds in: what plays
// and where, afterwards. A button wired to the wrong command shows here.
TEST_F(MainControllerTest, EachButtonDoesItsOwnCommand) {
    struct Case {
        const char* key;
        int plays;        // the entry loaded afterwards; 0 when no file is loaded
        double position;  // where the file is afterwards
        int mediaState;
    };
    // Starting from entry 3 of 5 at 10 s: NextFile loads entry 4 at 0, hidari and migi move one
    // second to 9 and 11 without reloading, and Pause keeps 10 but leaves the media paused.
    const Case cases[] = {
        {button::NextFile, 4, 0, media_state::kRunning},
        {button::PreFile, 2, 0, media_state::kRunning},
        {button::Replay, 3, 0, media_state::kRunning},
        {button::hidari, 0, 9, media_state::kRunning},
        {button::migi, 0, 11, media_state::kRunning},
        {button::Pause, 0, 10, media_state::kPaused},
        {button::OpenDir, 0, 10, media_state::kRunning},
    };
    UseRealToolbar();
    for (const Case& c : cases) {
        // Each case resets to entry 3 of 5 and clears the loaded names, so no case sees the
        // previous one's load.
        PlayingEntry(3, 5);
        media.fileNames.clear();
        media.position = 10;
        media.duration = 60;

        controller_.ButtonClick(c.key);

        if (c.plays != 0) {
            EXPECT_EQ(media.fileNames, std::vector<std::string>{PathOf(c.plays)}) << c.key;
            EXPECT_EQ(CurrentIndex(), c.plays) << c.key;
        } else {
            EXPECT_TRUE(media.fileNames.empty()) << c.key;
            EXPECT_EQ(CurrentIndex(), 3) << c.key;
        }
        EXPECT_EQ(media.position, c.position) << c.key;
        EXPECT_EQ(media.state, c.mediaState) << c.key;
        // No message box, so every key here is recognised.
        EXPECT_TRUE(ui.messages.empty()) << c.key;
    }
}

TEST_F(MainControllerTest, WindowButtonsOpenCloseAndToggle) {
    UseRealToolbar();
    PlayingEntry(1, 2);
    controller_.ButtonClick(button::ShowList);
    EXPECT_TRUE(ui.IsWindowOpen(WindowId::FileListView));

    // Temae flips the setting, the main window's topmost flag and the button's Value together,
    // from 0 to 1 and back.
    controller_.ButtonClick(button::Temae);
    EXPECT_TRUE(state.settings.WindowTemae);
    EXPECT_TRUE(ui.topmost[WindowId::Main]);
    EXPECT_EQ(Button(button::Temae).Value, 1);
    controller_.ButtonClick(button::Temae);
    EXPECT_FALSE(state.settings.WindowTemae);
    EXPECT_FALSE(ui.topmost[WindowId::Main]);
    EXPECT_EQ(Button(button::Temae).Value, 0);

    // Exit closes the other windows first, then the main window.
    ui.windowCalls.clear();
    controller_.ButtonClick(button::Exit);
    const std::vector<std::pair<std::string, WindowId>> expected = {
        {"close", WindowId::FileListView}, {"close", WindowId::Main}};
    EXPECT_EQ(ui.windowCalls, expected);
}

TEST_F(MainControllerTest, AnUnknownKeyIsAFatalMessage) {
    // Keys match exactly: lower-case "exit" is not the Exit key, and an empty key is unknown too.
    for (const char* key : {"exit", "Bogus", ""}) {
        ui.messages.clear();
        controller_.ButtonClick(key);
        ASSERT_EQ(ui.messages.size(), 1u) << key;
        EXPECT_EQ(ui.messages[0].text, "致命的エラー：ツールボタン");
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui.messages[0].title, "");
    }
}

TEST_F(MainControllerTest, ActivationAppliesAStoredAlwaysInFront) {
    UseRealToolbar();
    // With WindowTemae off, activation leaves the topmost map untouched rather than writing false.
    controller_.Activated();
    EXPECT_TRUE(ui.topmost.empty());
    EXPECT_EQ(Button(button::Temae).Value, 0);

    state.settings.WindowTemae = true;
    controller_.Activated();
    EXPECT_TRUE(ui.topmost[WindowId::Main]);
    EXPECT_EQ(Button(button::Temae).Value, 1);
}

TEST_F(MainControllerTest, TheToolbarRulesAreDrawnOnTheView) {
    UseRealToolbar();
    // Taken after setup, which may already have drawn the toolbar.
    const int before = view_.toolbarDrawings;
    // The first of two entries: no previous file, but a next one.
    PlayingEntry(1, 2);
    ui.MainWindow().UpdateToolbarButtons();
    EXPECT_GT(view_.toolbarDrawings, before);
    EXPECT_FALSE(Button(button::PreFile).Enabled);
    EXPECT_TRUE(Button(button::NextFile).Enabled);
}

}  // namespace
}  // namespace rondeka
