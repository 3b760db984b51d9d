/*
 * Tests ConfigController, which fills the settings dialog from AppState's settings, reads the
 * user's edits back on Apply or OK, writes them to the settings file, and pauses a running file
 * while the dialog is open. FakeConfigView stands in for the dialog's controls. The fixture hooks
 * the fake UI so that loading the Config window attaches a fresh view, and closing it runs
 * Closing() and then detaches the view. The tests check settings in memory, values in the file,
 * and the calls recorded by the fake media and UI. EachControlChangesExactlyItsOwnSetting compares
 * whole key sets before and after a single edit, to catch controls bound to the wrong setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/program/Lifecycle.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingTable.h"
#include "core/settings/SettingValues.h"
#include "core/settings/SettingsFile.h"
#include "support/PlaybackFixture.h"
#include "support/TempFolder.h"
#include "ui/main/MainController.h"
#include "ui/settings/ConfigController.h"
#include "ui/settings/ConfigView.h"

namespace rondeka {
namespace {

using test::TempFolder;

// The settings dialog as its controller fills and reads it; the user's edits are made on it
// directly.
class FakeConfigView : public ConfigView {
public:
    std::array<bool, kExtensionBoxCount> extensions{};
    std::string userExtensionsTip;
    // Records whether the tip was set at all, so that a tip never set can be told apart from one
    // set to an empty text.
    bool tipSet = false;
    std::map<ConfigCheck, bool> checks;
    // -1 stands for no option chosen. SelectedOption uses at(), so only these three groups may be
    // asked for.
    std::map<ConfigOptions, int> selected{
        {ConfigOptions::screensize, -1}, {ConfigOptions::jyunjyo, -1}, {ConfigOptions::repeat, -1}};
    // A new view starts on the design tab, and a refused SetCurrentTab leaves it there.
    int tab = kConfigDesignTab;
    std::string selectAllCaption;

    void SetExtensionChecked(int box, bool on) override { extensions.at(box) = on; }
    bool ExtensionChecked(int box) const override { return extensions.at(box); }
    void SetUserExtensionsTip(const std::string& tip) override {
        userExtensionsTip = tip;
        tipSet = true;
    }
    void SetChecked(ConfigCheck box, bool on) override { checks[box] = on; }
    // A box never set reads as unchecked.
    bool Checked(ConfigCheck box) const override {
        auto it = checks.find(box);
        return it != checks.end() && it->second;
    }
    // An index outside the group is refused: it returns false and leaves the previous selection as
    // it was.
    bool SelectOption(ConfigOptions group, int index) override {
        if (index < 0 || index >= OptionCount(group)) return false;
        selected[group] = index;
        return true;
    }
    int SelectedOption(ConfigOptions group) const override { return selected.at(group); }
    // The same rule applies to tabs: only 0 to kConfigTabCount-1 are accepted.
    bool SetCurrentTab(int t) override {
        if (t < 0 || t >= kConfigTabCount) return false;
        tab = t;
        return true;
    }
    int CurrentTab() const override { return tab; }
    void SetSelectAllCaption(const std::string& caption) override { selectAllCaption = caption; }
};

class ConfigControllerTest : public test::PlaybackTest {
protected:
    // Fills the media type table that the extension boxes mirror, and shows the main window that
    // the dialog belongs to.
    ConfigControllerTest() {
        InitMediaTypeTable(state.mediaTypes);
        ui.ShowWindow(WindowId::Main);
        // Loading the dialog attaches a fresh view; closing it runs its closing steps.
        ui.onLoadWindow = [this](WindowId w) {
            if (w != WindowId::Config) return;
            // Each load starts from a default view (no option selected, design tab), so nothing
            // left from an earlier opening can pass as loaded.
            view_ = FakeConfigView();
            config_.SetView(&view_);
        };
        ui.onCloseWindow = [this](WindowId w) {
            if (w != WindowId::Config) return;
            // Closing runs while the view is still attached, so it can still read the dialog's
            // tab.
            config_.Closing();
            config_.SetView(nullptr);
        };
    }

    // The user closes the dialog with its close box.
    void CloseBox() { ui.CloseWindow(WindowId::Config); }
    bool DialogOpen() const { return ui.IsWindowOpen(WindowId::Config); }
    std::string Stored(const std::string& key) {
        return IniFile(settingsPath_).ReadValue("Rondeka", key, 256);
    }

    TempFolder folder_;
    // Members are built in declaration order. The folder must exist before the path, the path
    // before the file, and all of them before lifecycle_ and config_, which take them.
    const std::string settingsPath_ = folder_.path() + "Rondeka.ini";
    SettingsFile settingsFile_{settingsPath_};
    Lifecycle lifecycle_{state, ui, settingsFile_};
    FakeConfigView view_;
    ConfigController config_{state, ui, media, controller, settingsFile_, lifecycle_};
};

TEST_F(ConfigControllerTest, TheConfigButtonPausesARunningFileUntilTheDialogCloses) {
    struct Case {
        const char* name;
        int before;  // the component's state when Config is pressed
        std::function<void()> close;
    };
    const auto ok = [this] { config_.OkClicked(); };
    const auto cancel = [this] { config_.CancelClicked(); };
    const auto closeBox = [this] { CloseBox(); };
    const Case cases[] = {
        {"running, OK", media_state::kRunning, ok},
        {"running, キャンセル", media_state::kRunning, cancel},
        {"running, close box", media_state::kRunning, closeBox},
        {"paused, OK", media_state::kPaused, ok},
        {"paused, close box", media_state::kPaused, closeBox},
        {"stopped, キャンセル", media_state::kStopped, cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry 2 of 3 is playing, which is why a resumed title reads "(2/3) clip2.mpg".
        PlayingEntry(2, 3);
        media.state = c.before;
        // Clearing the titles makes LastTitle show only what the resume set.
        ui.titles.clear();

        config_.SettingsCommand();
        EXPECT_TRUE(DialogOpen());
        EXPECT_FALSE(ui.hidden[WindowId::Config]);
        // Only a running file is paused. A paused or stopped one keeps its state while the dialog
        // is open.
        const int whileOpen = c.before == media_state::kRunning ? media_state::kPaused : c.before;
        EXPECT_EQ(media.state, whileOpen);

        c.close();
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(media.state, c.before);
        // A resumed file has its title again.
        if (c.before == media_state::kRunning) EXPECT_EQ(ui.LastTitle(), "(2/3) clip2.mpg");
    }
}

TEST_F(ConfigControllerTest, ASecondConfigClickReloadsTheDialogAndForgetsTheFirstPause) {
    PlayingEntry(1, 2);
    state.settings.kaifolder = true;
    config_.SettingsCommand();
    EXPECT_TRUE(state.flags.PausedForSettings);
    view_.checks[ConfigCheck::kaifolder] = false;  // the user's edit, not applied

    config_.SettingsCommand();
    // The second click clears the pause flag, so the pause made by the first click is no longer
    // undone when the dialog closes.
    EXPECT_FALSE(state.flags.PausedForSettings);
    EXPECT_TRUE(view_.checks[ConfigCheck::kaifolder]);  // reloaded from the settings
    // Counts the load calls for the Config window among all the window calls the fake UI recorded.
    const int loads =
        static_cast<int>(std::count(ui.windowCalls.begin(), ui.windowCalls.end(),
                                    std::pair{std::string("load"), WindowId::Config}));
    EXPECT_EQ(loads, 1);  // the dialog was only brought forward

    config_.CancelClicked();
    EXPECT_EQ(media.state, media_state::kPaused);  // nothing resumes it now
}

TEST_F(ConfigControllerTest, OpeningFillsEveryControlFromTheSettings) {
    Settings& s = state.settings;
    s.kaifolder = true;
    s.screensize = screen_size::kQuarterOfScreen;
    s.tabnumber = 3;
    s.showdisplay = true;
    s.showtracker = false;
    s.jyunjyo = play_order::kPathDescending;
    s.repeat = repeat_mode::kWholeList;
    s.nijyukidouboushi = true;
    s.fullpath = false;
    s.ShowVBErrMsg = true;
    s.ShowSaiseiControl = true;
    s.ShowEndMsg = false;
    s.ShowFileListAuto = true;
    s.ShowFullPathFileNameAtFileList = false;
    s.ShowRenbanAtFileList = true;
    s.ShowFileSizeAtFileList = true;
    s.UsrOptExt = "OGG,FLAC";
    s.EnableUsrOptExt = true;
    // The stored place becomes the dialog's left and top when it opens.
    s.frmConfigx = 3000;
    s.frmConfigy = 2000;
    state.mediaTypes[4].Enabled = true;  // WAV
    // Opening replaces the pending list with the stored UsrOptExt.
    state.flags.PendingUsrOptExt = "left over";

    config_.SettingsCommand();

    EXPECT_EQ(ui.rects[WindowId::Config].left, 3000);
    EXPECT_EQ(ui.rects[WindowId::Config].top, 2000);
    for (int i = 0; i < MediaTypeCount; ++i) {
        EXPECT_EQ(view_.extensions[i], state.mediaTypes[i].Enabled) << i;
    }
    // The user extensions box follows EnableUsrOptExt.
    EXPECT_TRUE(view_.extensions[kUserExtensionsBox]);
    EXPECT_EQ(view_.selected[ConfigOptions::screensize], screen_size::kQuarterOfScreen);
    EXPECT_EQ(view_.selected[ConfigOptions::jyunjyo], play_order::kPathDescending);
    EXPECT_EQ(view_.selected[ConfigOptions::repeat], repeat_mode::kWholeList);
    EXPECT_EQ(view_.tab, 3);
    const std::map<ConfigCheck, bool> expected = {
        {ConfigCheck::kaifolder, true},
        {ConfigCheck::showdisplay, true},
        {ConfigCheck::showtracker, false},
        {ConfigCheck::nijyukidouboushi, true},
        {ConfigCheck::fullpath, false},
        {ConfigCheck::ShowVBErrMsg, true},
        {ConfigCheck::ShowSaiseiControl, true},
        {ConfigCheck::ShowEndMsg, false},
        {ConfigCheck::ShowFileListAuto, true},
        {ConfigCheck::ShowFullPathFileNameAtFileList, false},
        {ConfigCheck::ShowRenbanAtFileList, true},
        {ConfigCheck::ShowFileSizeAtFileList, true},
    };
    EXPECT_EQ(view_.checks, expected);
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG,FLAC");
    EXPECT_EQ(view_.selectAllCaption, "全て選択");
    EXPECT_FALSE(view_.tipSet);  // set only when the extensions dialog opens
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.topmost[WindowId::Config]);
}

// Stored values with no option (or tab) to show them leave the dialog as it loaded; applying
// then stores option 0. A stored full screen shows, though the user cannot choose it.
TEST_F(ConfigControllerTest, StoredValuesOutOfRange) {
    struct Case {
        int16_t jyunjyo, repeat, screensize, tabnumber;
        int shownOrder, shownRepeat, shownSize, shownTab;
    };
    // Row one has every value beyond its group and the tab out of range. Row two has every value
    // at -1. Both show option 0 and the design tab. Row three holds valid values, including full
    // screen, and shows them as stored.
    const Case cases[] = {
        {8, 3, 7, 6, 0, 0, 0, kConfigDesignTab},
        {-1, -1, -1, -1, 0, 0, 0, kConfigDesignTab},
        {7, 2, screen_size::kFullScreen, 0, 7, 2, screen_size::kFullScreen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jyunjyo);
        state.settings.jyunjyo = c.jyunjyo;
        state.settings.repeat = c.repeat;
        state.settings.screensize = c.screensize;
        state.settings.tabnumber = c.tabnumber;
        config_.SettingsCommand();
        EXPECT_EQ(view_.selected[ConfigOptions::jyunjyo], c.shownOrder);
        EXPECT_EQ(view_.selected[ConfigOptions::repeat], c.shownRepeat);
        EXPECT_EQ(view_.selected[ConfigOptions::screensize], c.shownSize);
        EXPECT_EQ(view_.tab, c.shownTab);

        config_.OkClicked();
        EXPECT_EQ(state.settings.jyunjyo, c.shownOrder);
        EXPECT_EQ(state.settings.repeat, c.shownRepeat);
        EXPECT_EQ(state.settings.screensize, c.shownSize);
        EXPECT_EQ(state.settings.tabnumber, c.shownTab);
        // The file holds the screen size as decimal text.
        EXPECT_EQ(Stored("screensize"), std::to_string(c.shownSize));
    }
}

TEST_F(ConfigControllerTest, ApplyTakesEveryControlIntoTheSettingsAndTheFile) {
    PlayingEntry(2, 3);
    state.settings.ShowSaiseiControl = true;
    config_.SettingsCommand();
    // A left of 1234.4 is stored as 1234 and a top of 567.5 as 568.
    ui.rects[WindowId::Config] = {1234.4, 567.5, 6405, 4785};
    ui.rects[WindowId::Main] = {300, 450, 4700, 800};
    view_.extensions.fill(false);
    view_.extensions[3] = true;  // MP3
    view_.extensions[kUserExtensionsBox] = true;
    // "ogg,,Flac" is stored as "OGG,,FLAC": upper-cased, with the empty entry kept.
    state.flags.PendingUsrOptExt = "ogg,,Flac";  // as the extensions dialog left it
    view_.selected[ConfigOptions::screensize] = screen_size::kDouble;
    view_.selected[ConfigOptions::jyunjyo] = play_order::kRandom;
    view_.selected[ConfigOptions::repeat] = repeat_mode::kEachFile;
    view_.tab = 2;
    for (ConfigCheck box : {ConfigCheck::kaifolder, ConfigCheck::showtracker, ConfigCheck::fullpath,
                            ConfigCheck::ShowEndMsg, ConfigCheck::ShowRenbanAtFileList}) {
        view_.checks[box] = true;
    }
    // The box is unchecked, but the buttons below are still shown with the setting's old value,
    // because only the box's own click handler changes it.
    view_.checks[ConfigCheck::ShowSaiseiControl] = false;
    view_.checks[ConfigCheck::nijyukidouboushi] = false;
    ui.mainWindow.playbackButtonsShown.clear();

    config_.ApplyClicked();

    const Settings& s = state.settings;
    EXPECT_EQ(s.UsrOptExt, "OGG,,FLAC");
    EXPECT_TRUE(s.EnableUsrOptExt);
    EXPECT_EQ(s.frmConfigx, 1234);
    EXPECT_EQ(s.frmConfigy, 568);
    for (int i = 0; i < MediaTypeCount; ++i) EXPECT_EQ(state.mediaTypes[i].Enabled, i == 3) << i;
    EXPECT_EQ(s.screensize, screen_size::kDouble);
    EXPECT_EQ(media.pictureSizes.back(), picture_size::kDouble);
    EXPECT_TRUE(s.kaifolder);
    EXPECT_EQ(s.tabnumber, 2);
    EXPECT_FALSE(s.showdisplay);
    EXPECT_TRUE(s.showtracker);
    // Each display gets one call, carrying its new value.
    EXPECT_EQ(media.timePanels, std::vector<bool>{false});
    EXPECT_EQ(media.positionBars, std::vector<bool>{true});
    EXPECT_EQ(s.jyunjyo, play_order::kRandom);
    EXPECT_EQ(s.repeat, repeat_mode::kEachFile);
    EXPECT_EQ(media.playCount, repeat_mode::kPlaysPerFileRepeated);  // at once
    EXPECT_TRUE(s.fullpath);
    EXPECT_TRUE(s.ShowEndMsg);
    EXPECT_TRUE(s.ShowRenbanAtFileList);
    EXPECT_FALSE(s.nijyukidouboushi);
    EXPECT_FALSE(s.ShowSaiseiControl);
    EXPECT_FALSE(s.ShowFileListAuto);
    // The buttons follow the setting as it stood (the box's click sets it), then the rules.
    EXPECT_EQ(ui.mainWindow.playbackButtonsShown, std::vector<bool>{true});
    EXPECT_GE(ui.mainWindow.updateToolbarCalls, 1);
    // fullpath is now on, so the title shows the full path without waiting for the next file.
    EXPECT_EQ(ui.LastTitle(), "(2/3) /media/videos/clip2.mpg");  // full path at once
    // Written to the file, and the dialog stays open.
    EXPECT_EQ(Stored("UsrOptExt"), "OGG,,FLAC");
    EXPECT_EQ(Stored("MP3"), "True");
    EXPECT_EQ(Stored("AVI"), "False");
    EXPECT_EQ(Stored("jyunjyo"), "1");
    EXPECT_EQ(Stored("frmConfigx"), "1234");
    // Apply writes the main window's place as well.
    EXPECT_EQ(Stored("frmMainx"), "300");
    EXPECT_TRUE(DialogOpen());
    // Applying does not end the pause: closing does.
    EXPECT_EQ(media.state, media_state::kPaused);
}

using KeyValueMap = std::map<std::string, std::string>;

// Every key = value line of a settings file.
KeyValueMap FileValues(const std::string& path) {
    KeyValueMap values;
    std::istringstream lines(test::ReadBytes(path));
    // Settings lines end in CR LF. getline leaves the CR, so it is stripped here.
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();
        // Splits at the first '='. Lines without one, such as the section header, are skipped, and
        // a repeated key keeps its last value.
        if (const auto equals = line.find('='); equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

// Every setting and media type group in memory, by its key and as the file would hold it.
KeyValueMap MemoryValues(const AppState& state) {
    KeyValueMap values;
    for (const SettingRow& row : SettingTable()) {
        // A row for which HeldText gives nothing is left out of the map.
        if (auto text = HeldText(row, state.settings)) values[std::string(row.key)] = *text;
    }
    for (const MediaTypeGroup& group : state.mediaTypes) {
        // Media types are keyed by their caption, such as "MP3", as the file names them.
        values[group.Caption] = FlagText(group.Enabled);
    }
    return values;
}

// The keys whose values differ between before and after, or that only one of them has.
std::set<std::string> ChangedKeys(const KeyValueMap& before, const KeyValueMap& after) {
    std::set<std::string> changed;
    for (const auto& [key, value] : before) {
        // A key missing from the after map counts as changed, just like a differing value.
        if (!after.contains(key) || after.at(key) != value) changed.insert(key);
    }
    for (const auto& [key, value] : after) {
        if (!before.contains(key)) changed.insert(key);
    }
    return changed;
}

// Every flag setting, found through the settings table, set to on.
void SetEveryFlag(Settings& settings, bool on) {
    for (const SettingRow& row : SettingTable()) {
        // Only rows whose field is a bool member are set. Rows of other kinds keep their defaults.
        if (const auto flag = std::get_if<bool Settings::*>(&row.field)) settings.*(*flag) = on;
    }
}

// The file key of a setting, found by its member in the settings table.
std::string KeyOf(const SettingField& field) { return std::string(SettingRowOf(field).key); }

// Each control of the dialog, changed alone and applied, changes its own setting and no other,
// in memory and in the file. A control bound to the wrong setting, or left out of the apply,
// shows here.
TEST_F(ConfigControllerTest, EachControlChangesExactlyItsOwnSetting) {
    struct Case {
        std::string name;
        std::function<void()> before;  // sets the setting apart from the value the edit gives
        std::function<void()> edit;    // the user's change in the open dialog
        std::set<std::string> changes;
    };
    std::vector<Case> cases;
    const std::pair<ConfigCheck, SettingField> checks[] = {
        {ConfigCheck::kaifolder, &Settings::kaifolder},
        {ConfigCheck::showdisplay, &Settings::showdisplay},
        {ConfigCheck::showtracker, &Settings::showtracker},
        {ConfigCheck::nijyukidouboushi, &Settings::nijyukidouboushi},
        {ConfigCheck::fullpath, &Settings::fullpath},
        {ConfigCheck::ShowVBErrMsg, &Settings::ShowVBErrMsg},
        {ConfigCheck::ShowSaiseiControl, &Settings::ShowSaiseiControl},
        {ConfigCheck::ShowEndMsg, &Settings::ShowEndMsg},
        {ConfigCheck::ShowFileListAuto, &Settings::ShowFileListAuto},
        {ConfigCheck::ShowFullPathFileNameAtFileList, &Settings::ShowFullPathFileNameAtFileList},
        {ConfigCheck::ShowRenbanAtFileList, &Settings::ShowRenbanAtFileList},
        {ConfigCheck::ShowFileSizeAtFileList, &Settings::ShowFileSizeAtFileList},
    };
    for (const auto& [box, field] : checks) {
        cases.push_back({"check box " + KeyOf(field),
                         nullptr,
                         [this, box] { view_.checks[box] = !view_.Checked(box); },
                         {KeyOf(field)}});
    }
    const std::pair<ConfigOptions, int16_t Settings::*> groups[] = {
        {ConfigOptions::screensize, &Settings::screensize},
        {ConfigOptions::jyunjyo, &Settings::jyunjyo},
        {ConfigOptions::repeat, &Settings::repeat},
    };
    for (const auto& [group, field] : groups) {
        const int count = OptionCount(group);
        for (int option = 0; option < count; ++option) {
            cases.push_back({KeyOf(field) + " option " + std::to_string(option),
                             [this, field, option, count] {
                                 // Stores the next option, so the edit always differs. For
                                 // example, with count 3 and option 2, the setting starts at 0.
                                 state.settings.*field = static_cast<int16_t>((option + 1) % count);
                             },
                             [this, group, option] { view_.selected[group] = option; },
                             {KeyOf(field)}});
        }
    }
    // Box i matches state.mediaTypes[i], so each box's key is that group's caption.
    for (int box = 0; box < MediaTypeCount; ++box) {
        const std::string caption = state.mediaTypes[static_cast<size_t>(box)].Caption;
        cases.push_back({"media type " + caption,
                         nullptr,
                         [this, box] { view_.extensions[box] = !view_.extensions[box]; },
                         {caption}});
    }
    cases.push_back(
        {"user extensions box",
         nullptr,
         [this] { view_.extensions[kUserExtensionsBox] = !view_.extensions[kUserExtensionsBox]; },
         {KeyOf(&Settings::EnableUsrOptExt)}});
    cases.push_back({"user extensions list",
                     nullptr,
                     [this] { state.flags.PendingUsrOptExt = "OGG,FLAC"; },
                     {KeyOf(&Settings::UsrOptExt)}});
    cases.push_back({"tab",
                     nullptr,
                     [this] { view_.tab = (view_.tab + 1) % kConfigTabCount; },
                     {KeyOf(&Settings::tabnumber)}});
    cases.push_back({"dialog place",
                     nullptr,
                     [this] { ui.MoveWindow(WindowId::Config, 4500, 2250); },
                     {KeyOf(&Settings::frmConfigx), KeyOf(&Settings::frmConfigy)}});

    // Every flag and group off, then every one on, so that each box is turned both ways.
    for (const bool on : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (on ? ", from on" : ", from off"));
            state.settings = Settings();
            SetEveryFlag(state.settings, on);
            for (MediaTypeGroup& group : state.mediaTypes) group.Enabled = on;
            if (c.before) c.before();
            // A first apply makes memory and file hold exactly what the unedited dialog gives, so
            // the second apply can differ only by the edit.
            config_.SettingsCommand();
            config_.ApplyClicked();
            const KeyValueMap memory = MemoryValues(state);
            const KeyValueMap file = FileValues(settingsPath_);

            c.edit();
            config_.ApplyClicked();

            EXPECT_EQ(ChangedKeys(memory, MemoryValues(state)), c.changes);
            EXPECT_EQ(ChangedKeys(file, FileValues(settingsPath_)), c.changes);
            // Closes the dialog, so the next case's SettingsCommand loads it afresh.
            config_.CancelClicked();
        }
    }
}

TEST_F(ConfigControllerTest, ApplyRunsItsStepsInOrder) {
    PlayingEntry(1, 2);
    config_.SettingsCommand();
    view_.checks[ConfigCheck::showdisplay] = true;
    std::vector<std::string> journal;
    // All three fakes share one journal, so the order of calls across them can be seen.
    media.journal = &journal;
    ui.journal = &journal;
    ui.mainWindow.journal = &journal;

    config_.ApplySettingsDialog();

    const std::vector<std::string> expected = {
        "ShowPlaybackButtons", "SetFullScreen", "SetPictureSize", "SetTimePanel",
        "SetPositionBar",      "SetPlayCount",  "SetMainTitle",   "UpdateToolbarButtons",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(ConfigControllerTest, UnchangedDisplaysLeaveTheComponentAlone) {
    state.settings.showdisplay = true;
    state.settings.showtracker = true;
    config_.SettingsCommand();
    // The view shows the same display values as the settings hold, so neither panel call is made.
    config_.ApplySettingsDialog();
    EXPECT_TRUE(media.timePanels.empty());
    EXPECT_TRUE(media.positionBars.empty());
}

TEST_F(ConfigControllerTest, NoScreenSizeSelectedIsToldAndKeepsTheSetting) {
    state.settings.screensize = screen_size::kHalfOfScreen;
    config_.SettingsCommand();
    // No screen size is selected, so the apply reports the error and keeps the stored size.
    view_.selected[ConfigOptions::screensize] = -1;
    config_.ApplySettingsDialog();
    EXPECT_EQ(state.settings.screensize, screen_size::kHalfOfScreen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "スクリーンサイズ調整でエラーが起りました");
}

TEST_F(ConfigControllerTest, ApplyingTwiceWritesTheFileTwiceAndChangesNothingMore) {
    config_.SettingsCommand();
    view_.selected[ConfigOptions::jyunjyo] = play_order::kLargestFirst;
    config_.ApplyClicked();
    const Settings first = state.settings;
    const std::string firstFile = test::ReadBytes(settingsPath_);
    // With the file removed, its return proves the second apply wrote it again. Equal content
    // shows that nothing else changed.
    std::filesystem::remove(settingsPath_);

    config_.ApplyClicked();
    EXPECT_EQ(state.settings, first);
    EXPECT_EQ(test::ReadBytes(settingsPath_), firstFile);
}

// The box acts at once; キャンセル does not take it back.
TEST_F(ConfigControllerTest, ThePlaybackControlsBoxActsAtOnce) {
    state.settings.ShowSaiseiControl = true;
    config_.SettingsCommand();
    view_.checks[ConfigCheck::ShowSaiseiControl] = false;
    config_.SaiseiControlClicked();
    EXPECT_FALSE(state.settings.ShowSaiseiControl);
    // Button 3 is hidden as soon as the box is clicked.
    EXPECT_FALSE(ui.mainWindow.buttonVisible.at(3));

    config_.CancelClicked();
    EXPECT_FALSE(state.settings.ShowSaiseiControl);
    EXPECT_FALSE(ui.mainWindow.buttonVisible.at(3));
    EXPECT_TRUE(ui.mainWindow.playbackButtonsShown.empty());  // the buttons wait for an apply
    EXPECT_EQ(ui.mainWindow.updateToolbarCalls, 0);
    // A width of 0 means the main window's rect was never set.
    EXPECT_TRUE(ui.rects[WindowId::Main].width == 0);  // nor is the window resized
}

TEST_F(ConfigControllerTest, TheCaptionAfterOkFollowsThePlayList) {
    struct Case {
        const char* name;
        int count, current;
        std::string title;
    };
    // An empty list gives the bare program name. A list never played gives the count with no file
    // name.
    const Case cases[] = {
        {"empty list", 0, 0, "Rondeka"},
        {"never played (a cancelled search)", 3, 0, "(0/3) "},
        {"playing", 3, 2, "(2/3) clip2.mpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillList(c.count);
        // CurrentIndex returns a reference, so this sets the playing entry.
        CurrentIndex() = static_cast<int16_t>(c.current);
        ui.SetMainTitle("before");
        config_.SettingsCommand();
        config_.OkClicked();
        EXPECT_EQ(ui.LastTitle(), c.title);
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(ConfigControllerTest, SelectAllChecksAndClearsTheMediaTypesByTurns) {
    config_.SettingsCommand();
    view_.extensions.fill(true);
    view_.extensions[kUserExtensionsBox] = false;

    // The first click always checks all, whatever the boxes show. It then switches the caption to
    // 全て解除.
    config_.SelectAllClicked();  // checks all, even though all were checked
    for (int i = 0; i < MediaTypeCount; ++i) EXPECT_TRUE(view_.extensions[i]) << i;
    EXPECT_EQ(view_.selectAllCaption, "全て解除");

    view_.extensions[0] = false;  // the user's own change does not turn the flag
    // The next click clears all, because the controller's own toggle decides this, not the boxes'
    // state.
    config_.SelectAllClicked();
    for (int i = 0; i < MediaTypeCount; ++i) EXPECT_FALSE(view_.extensions[i]) << i;
    EXPECT_EQ(view_.selectAllCaption, "全て選択");
    EXPECT_FALSE(view_.extensions[kUserExtensionsBox]);  // never touched

    config_.SelectAllClicked();
    EXPECT_EQ(view_.selectAllCaption, "全て解除");
    // A newly loaded dialog starts afresh.
    config_.CancelClicked();
    config_.SettingsCommand();
    EXPECT_EQ(view_.selectAllCaption, "全て選択");
    // A newly loaded dialog checks all again on its first click.
    config_.SelectAllClicked();
    EXPECT_TRUE(view_.extensions[0]);
}

TEST_F(ConfigControllerTest, TheExtensionsButtonOpensTheEditorAndShowsTheListBeforeIt) {
    state.settings.UsrOptExt = "OGG";
    state.settings.WindowTemae = true;
    config_.SettingsCommand();
    // With WindowTemae on, the settings dialog and the extensions editor are both kept in front.
    EXPECT_TRUE(ui.topmost[WindowId::Config]);

    config_.AddExtClicked();
    EXPECT_TRUE(ui.IsWindowOpen(WindowId::AddExt));
    EXPECT_TRUE(ui.topmost[WindowId::AddExt]);
    EXPECT_EQ(view_.userExtensionsTip, "OGG");

    // The editor's OK changes the pending list, not the tooltip.
    state.flags.PendingUsrOptExt = "OGG,FLAC";
    EXPECT_EQ(view_.userExtensionsTip, "OGG");
    config_.AddExtClicked();
    EXPECT_EQ(view_.userExtensionsTip, "OGG,FLAC");
}

TEST_F(ConfigControllerTest, EditedExtensionsAreStoredOnlyByAnApply) {
    state.settings.UsrOptExt = "OGG";
    config_.SettingsCommand();
    // The pending list changes, but キャンセル drops it and the setting keeps "OGG".
    state.flags.PendingUsrOptExt = "OGG,mp4";  // confirmed in the extensions dialog
    config_.CancelClicked();
    EXPECT_EQ(state.settings.UsrOptExt, "OGG");

    // The next opening starts from the setting again: an edit confirmed meanwhile is lost.
    state.flags.PendingUsrOptExt = "lost";
    config_.SettingsCommand();
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG");
    state.flags.PendingUsrOptExt = "OGG,mp4";
    config_.OkClicked();
    // OK stores the pending list upper-cased, so "mp4" becomes "MP4".
    EXPECT_EQ(state.settings.UsrOptExt, "OGG,MP4");
}

TEST_F(ConfigControllerTest, EveryCloseRemembersThePlaceAndTab) {
    config_.SettingsCommand();
    ui.rects[WindowId::Config] = {4500, 2250, 6405, 4785};
    // Closing copies the place and the tab into memory only.
    view_.tab = 1;
    CloseBox();
    EXPECT_EQ(state.settings.frmConfigx, 4500);
    EXPECT_EQ(state.settings.frmConfigy, 2250);
    EXPECT_EQ(state.settings.tabnumber, 1);
    EXPECT_FALSE(std::filesystem::exists(settingsPath_));  // written at the next apply or end
}

TEST_F(ConfigControllerTest, AnUnreadableTabControlIsToldAndTheDialogOpensAllTheSame) {
    // With the load hook removed, no view is attached, so the tab control cannot be read. The
    // controller reports this and opens the dialog anyway.
    ui.onLoadWindow = nullptr;  // the dialog does not come up
    state.settings.UsrOptExt = "OGG";
    config_.SettingsCommand();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kTabControlMissingMessage);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    // The pending list is still taken from the setting.
    EXPECT_EQ(state.flags.PendingUsrOptExt, "OGG");
    EXPECT_TRUE(DialogOpen());
}

// The main window's Config button runs the settings command as the program wires it.
TEST_F(ConfigControllerTest, TheConfigButtonRunsTheSettingsCommand) {
    MainController main(state, ui, media, controller, lifecycle_);
    // The settings command is wired in the same way the program wires it.
    main.SetSettingsCommand([this] { config_.SettingsCommand(); });
    PlayingEntry(1, 1);
    main.ButtonClick(button::Config);
    EXPECT_TRUE(DialogOpen());
    // A file playing when Config is pressed is paused, and no message is shown.
    EXPECT_EQ(media.state, media_state::kPaused);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace rondeka
