/*
 * Tests the transport object of the PlaybackTest fixture: one-second position steps through hidari
 * and migi, pause and resume, including the forced variants and the ones used around the settings
 * dialog, and the shortcut keys. Keys arrive either through the fake component's PressKey event or
 * by calling ShortCutKeyDown directly. Results are read from the positions set, files loaded,
 * CurrentIndex, titles, messages, pause and run counts, and window calls recorded by the fakes.
 * Shortcuts act only while a file is running or paused, and pending events are processed before
 * the key is handled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/windows/UserInterface.h"
#include "playback/KeyCodes.h"
#include "support/PlaybackFixture.h"

namespace rondeka::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TransportTest = PlaybackTest;

// --- Rewind and fast forward -------------------------------------------------------------

TEST_F(TransportTest, RewindStepsBackOneSecondNotBelowZeroInAnyState) {
    // The position before the step, the component state, and the one position expected to be set.
    struct Case {
        double position;
        int state;
        double expected;
    };
    // The step is one second back, floored at zero, so 0.4 gives 0 rather than -0.6; it applies
    // even while paused or stopped, so 3.5 gives 2.5.
    for (const Case& c :
         {Case{0.4, media_state::kRunning, 0.0}, Case{5.0, media_state::kRunning, 4.0},
          Case{1.0, media_state::kRunning, 0.0}, Case{5.0, media_state::kPaused, 4.0},
          Case{3.5, media_state::kStopped, 2.5}}) {
        SCOPED_TRACE(c.position);
        media.positions.clear();
        media.position = c.position;
        media.state = c.state;
        transport.hidari();
        EXPECT_THAT(media.positions, ElementsAre(c.expected));
    }
}

// migi acts only while running, and only while the rounded position is below the rounded duration;
// it then sets the position plus one, capped at the duration.
TEST_F(TransportTest, FastForwardStepsOneSecondUpToTheEndOnlyWhileRunning) {
    struct Case {
        double position;
        double duration;
        int state;
        std::vector<double> expected;  // the position set, if any
    };
    // Worked cases: 8.2 and 10.3 round to 8 and 10, so 9.2 is set; 9.4 rounds to 9, and 10.4 is
    // capped to 10.3.
    const std::vector<Case> cases = {
        {8.2, 10.3, media_state::kRunning, {9.2}},
        {9.4, 10.3, media_state::kRunning, {10.3}},  // the end, not beyond
        {9.6, 10.3, media_state::kRunning, {}},      // both round to 10
        {8.2, 10.3, media_state::kPaused, {}},
        {8.2, 10.3, media_state::kStopped, {}},
        // Halves round to the even neighbour: 10.5 -> 10 is below 11.4 -> 11.
        {10.5, 11.4, media_state::kRunning, {11.4}},
        {11.5, 12.4, media_state::kRunning, {}},  // 11.5 -> 12, not below 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.duration);
        media.positions.clear();
        media.position = c.position;
        media.duration = c.duration;
        media.state = c.state;
        transport.migi();
        EXPECT_EQ(media.positions, c.expected);
    }
}

TEST_F(TransportTest, RewindAndFastForwardIgnoreComponentFailures) {
    media.state = media_state::kRunning;
    media.position = 5;
    media.duration = 10;
    // Each named component call fails in turn, and neither step may let the failure out.
    for (const char* call : {"Position", "SetPosition", "Duration", "CurrentState"}) {
        SCOPED_TRACE(call);
        media.failing = {call};
        EXPECT_NO_THROW(transport.hidari());
        EXPECT_NO_THROW(transport.migi());
    }
}

// --- Pause ---------------------------------------------------------------------------------

TEST_F(TransportTest, PauseClickPausesOrResumesAndIgnoresOtherStates) {
    // Pausing a running file leaves the title alone.
    PlayingEntry(2, 3);
    transport.PauseClick();
    EXPECT_EQ(media.state, media_state::kPaused);
    EXPECT_THAT(ui.titles, IsEmpty());

    transport.PauseClick();
    EXPECT_EQ(media.state, media_state::kRunning);
    // Resuming sets the title again.
    EXPECT_THAT(ui.titles, ElementsAre("(2/3) clip2.mpg"));

    media.state = media_state::kStopped;
    transport.PauseClick();
    // A stopped file is neither paused nor resumed, so the counts stay at one each.
    EXPECT_EQ(media.pauses, 1);
    EXPECT_EQ(media.runs, 1);
}

// ForcePause and ForceResume return true only when they changed the state, and ForcePause also
// sets the title.
TEST_F(TransportTest, ForcePauseAndResumeAnswerWhetherTheyActed) {
    PlayingEntry(2, 3);
    EXPECT_TRUE(transport.ForcePause());
    EXPECT_EQ(media.state, media_state::kPaused);
    EXPECT_EQ(ui.LastTitle(), "(2/3) clip2.mpg");
    // A second pause finds the file already paused, returns false and leaves the pause count at 1.
    EXPECT_FALSE(transport.ForcePause());
    EXPECT_EQ(media.pauses, 1);

    EXPECT_TRUE(transport.ForceResume());
    EXPECT_EQ(media.state, media_state::kRunning);
    EXPECT_FALSE(transport.ForceResume());
    EXPECT_EQ(media.runs, 1);

    media.state = media_state::kStopped;
    // A stopped file can be neither paused nor resumed.
    EXPECT_FALSE(transport.ForcePause());
    EXPECT_FALSE(transport.ForceResume());
}

TEST_F(TransportTest, ForcedPauseFailuresAreReportedAndAnswerFalse) {
    struct Case {
        int state;
        const char* failingCall;
        bool pause;  // else resume
        const char* text;
    };
    // A failing CurrentState makes ForcePause fail just as a failing Pause does.
    for (const Case& c :
         {Case{media_state::kRunning, "Pause", true, "エラー番号「1001」強制ポーズ"},
          Case{media_state::kRunning, "CurrentState", true, "エラー番号「1001」強制ポーズ"},
          Case{media_state::kPaused, "Run", false, "エラー番号「1001」強制ポーズ解除"}}) {
        SCOPED_TRACE(c.text);
        PlayingEntry(1, 2);
        media.state = c.state;
        media.failing = {c.failingCall};
        // Both ShowVBErrMsg values are tried: the call returns false either way, and the message
        // appears only when the setting is on.
        for (bool show : {false, true}) {
            ui.messages.clear();
            state.settings.ShowVBErrMsg = show;
            EXPECT_FALSE(c.pause ? transport.ForcePause() : transport.ForceResume());
            if (!show) {
                EXPECT_THAT(ui.messages, IsEmpty());
                continue;
            }
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.text);
            // Failures are reported with this title and an error icon.
            EXPECT_EQ(ui.messages[0].title, "Rondekaの実行時エラー");
            EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        }
    }
}

// PausedForSettings marks that the dialog paused a running file itself, and only then does
// ResumeAfterSettings run the file again.
TEST_F(TransportTest, TheSettingsDialogResumesOnlyWhatItPaused) {
    PlayingEntry(2, 3);
    transport.PauseForSettings();
    // Set because the file was running and the pause succeeded.
    EXPECT_TRUE(state.flags.PausedForSettings);
    EXPECT_EQ(media.state, media_state::kPaused);
    ui.titles.clear();
    transport.ResumeAfterSettings();
    EXPECT_EQ(media.state, media_state::kRunning);
    EXPECT_THAT(ui.titles, ElementsAre("(2/3) clip2.mpg"));

    // Paused by the user beforehand: stays paused after the dialog.
    media.state = media_state::kPaused;
    transport.PauseForSettings();
    // Already paused, so the dialog takes no ownership of the pause.
    EXPECT_FALSE(state.flags.PausedForSettings);
    transport.ResumeAfterSettings();
    EXPECT_EQ(media.state, media_state::kPaused);
    // No run was issued, so the count remains at the first resume's 1.
    EXPECT_EQ(media.runs, 1);

    // A failed pause is not followed by a resume.
    media.state = media_state::kRunning;
    // The pause fails, so the flag stays clear and the later resume is skipped even though the
    // file is paused.
    media.failing = {"Pause"};
    transport.PauseForSettings();
    EXPECT_FALSE(state.flags.PausedForSettings);
    media.failing.clear();
    media.state = media_state::kPaused;
    transport.ResumeAfterSettings();
    EXPECT_EQ(media.runs, 1);
}

// A failing resume when the dialog closes is reported as a message instead of being thrown.
TEST_F(TransportTest, ClosingTheSettingsDialogIgnoresResumeFailures) {
    PlayingEntry(2, 3);
    transport.PauseForSettings();
    media.failing = {"Run"};
    state.settings.ShowVBErrMsg = true;
    EXPECT_NO_THROW(transport.ResumeAfterSettings());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "エラー番号「1001」強制ポーズ解除");
}

// --- Shortcuts -----------------------------------------------------------------------------

struct KeyCase {
    int key;
    const char* name;
};

// Every key the shortcut handler reacts to, for tests that expect none of them to act.
const KeyCase kEveryShortcut[] = {
    {key_code::kKeypadPlus, "keypad +"},
    {key_code::kPageDown, "PageDown"},
    {key_code::kKeypadMinus, "keypad -"},
    {key_code::kPageUp, "PageUp"},
    {key_code::kCtrl, "Ctrl"},
    {key_code::kShift, "Shift"},
    {key_code::kBackSpace, "BackSpace"},
    {key_code::kF12, "F12"},
    {key_code::kF9, "F9"},
    {key_code::kF10, "F10"},
    {key_code::kF11, "F11"},
};

// Maps each key to its effect: Next, Previous, a step forward or back, or Replay.
TEST_F(TransportTest, EachShortcutReachesItsCommand) {
    struct Case {
        int key;
        // The modifier state passed along with the key.
        int shift;
        int16_t index;  // CurrentIndex afterwards
        std::vector<double> positionsSet;
        size_t filesLoaded;
    };
    // Entry 2 of 3 running at 5.0 of 10.0 seconds.
    const std::vector<Case> cases = {
        {key_code::kKeypadPlus, 0, 3, {}, 1},  {key_code::kPageDown, 0, 3, {}, 1},
        {key_code::kPageDown, 1, 3, {}, 1},  // the shift state is not read
        {key_code::kKeypadMinus, 0, 1, {}, 1}, {key_code::kPageUp, 0, 1, {}, 1},
        {key_code::kCtrl, 2, 2, {6.0}, 0},     {key_code::kShift, 1, 2, {4.0}, 0},
        {key_code::kBackSpace, 0, 2, {}, 1},   {'A', 0, 2, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " shift " << c.shift);
        PlayingEntry(2, 3);
        media.fileNames.clear();
        media.positions.clear();
        media.position = 5.0;
        media.duration = 10.0;

        // PressKey raises the component's key event, which reaches the transport.
        media.PressKey(c.key, c.shift);

        EXPECT_EQ(CurrentIndex(), c.index);
        EXPECT_EQ(media.positions, c.positionsSet);
        EXPECT_EQ(media.fileNames.size(), c.filesLoaded);
        // None of these keys opens or closes a window.
        EXPECT_THAT(ui.windowCalls, IsEmpty());
    }
}

TEST_F(TransportTest, F12TogglesThePlayListWindowAndF9ToF11CloseTheMainWindow) {
    PlayingEntry(1, 2);
    // F12 toggles the list window: the first press shows it and the second closes it.
    transport.ShortCutKeyDown(key_code::kF12, 0);
    transport.ShortCutKeyDown(key_code::kF12, 0);
    // Each of F9, F10 and F11 closes the main window.
    for (int key : {key_code::kF9, key_code::kF10, key_code::kF11}) {
        transport.ShortCutKeyDown(key, 0);
    }
    using Call = std::pair<std::string, WindowId>;
    EXPECT_THAT(ui.windowCalls,
                ElementsAre(Call{"show", WindowId::FileListView},
                            Call{"close", WindowId::FileListView}, Call{"close", WindowId::Main},
                            Call{"close", WindowId::Main}, Call{"close", WindowId::Main}));
}

TEST_F(TransportTest, NoShortcutActsUnlessAFileIsRunningOrPaused) {
    // Stopped and nothing loaded both count as not running or paused.
    for (int componentState : {media_state::kStopped, media_state::kNothingLoaded}) {
        for (const KeyCase& k : kEveryShortcut) {
            SCOPED_TRACE(testing::Message() << k.name << " in state " << componentState);
            PlayingEntry(2, 3);
            media.state = componentState;
            media.position = 5.0;
            media.duration = 10.0;
            media.fileNames.clear();
            media.positions.clear();
            ui.windowCalls.clear();

            // Called directly, skipping the component's key event.
            transport.ShortCutKeyDown(k.key, 0);

            EXPECT_EQ(CurrentIndex(), 2);
            EXPECT_THAT(media.fileNames, IsEmpty());
            EXPECT_THAT(media.positions, IsEmpty());
            EXPECT_THAT(ui.windowCalls, IsEmpty());
        }
    }
}

TEST_F(TransportTest, AQueuedEndOfTheListIsHandledBeforeTheKey) {
    // The last file's end is still queued when F9 arrives: the end is handled first, the
    // component is then stopped, and the quick exit no longer acts.
    PlayingEntry(3, 3);
    // The queued end of the last entry is delivered while pending events are processed.
    ui.onProcessEvents = [this] { media.FinishFile(); };
    transport.ShortCutKeyDown(key_code::kF9, 0);
    // Pending events are processed exactly once, before the key is acted on.
    EXPECT_EQ(ui.processEventsCalls, 1);
    // The end of the list was handled, stopping playback and disabling migi, so F9 found nothing
    // running.
    EXPECT_FALSE(ui.mainWindow.buttonEnabled.at(button::migi));
    EXPECT_THAT(ui.windowCalls, IsEmpty());
}

TEST_F(TransportTest, AShortcutWorksWhilePaused) {
    PlayingEntry(2, 3);
    media.state = media_state::kPaused;
    // Paused counts as active, so PageDown still moves to the next entry.
    transport.ShortCutKeyDown(key_code::kPageDown, 0);
    EXPECT_EQ(CurrentIndex(), 3);
}

}  // namespace
}  // namespace rondeka::test
