/*
 * Tests the Sequencer through the PlaybackTest fixture, whose fake media component, fake user
 * interface and shared AppState play list and settings it reads and changes. Each test builds
 * entries with FillList or PlayingEntry. It then drives the sequencer directly, through PlayEntry,
 * PlayNext, PlayPrevious or ReplayClick, or by raising component events such as FinishFile and
 * RaiseError. Results are read from what the fakes recorded: files loaded, next-file hints,
 * titles, messages, button states and list selection. Entries count from 1, so CurrentIndex 0
 * means nothing is loaded, and every component event or command is expected to do nothing in that
 * state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/settings/SettingModes.h"
#include "core/windows/UserInterface.h"
#include "support/PlaybackFixture.h"

namespace rondeka::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shown, with an Ok button, no icon and an empty title, when the end of the last entry stops
// playback.
constexpr const char* kEndMessage = "全てのファイルの再生が終了しました";
// Shown when PlayPrevious is asked to go back from entry 1.
constexpr const char* kFirstEntryMessage = "これ以上戻れません";
// Follows the failing file's path and a CRLF in the warning raised by an error while loading.
constexpr const char* kCannotPlay = "おそらく、このファイルを正常に再生することはできません。";

using SequencerTest = PlaybackTest;

// --- PlayEntry ---------------------------------------------------------------------------

TEST_F(SequencerTest, PlayEntryClampsTheIndexInPlaceAndLoadsThatEntry) {
    // The index handed to PlayEntry and the entry expected to play after it is clamped into 1..5.
    struct Case {
        int16_t given;
        int16_t played;
    };
    // Below 1 gives 1 and above the count gives the count, so -4 plays entry 1 and 9 plays entry
    // 5.
    for (const Case& c : {Case{0, 1}, Case{-4, 1}, Case{3, 3}, Case{5, 5}, Case{9, 5}}) {
        SCOPED_TRACE(c.given);
        FillList(5);
        // The fixture persists across iterations, so the recorded loads are cleared so that each
        // case sees exactly one file.
        media.fileNames.clear();
        state.settings.dirpath = "/media/";
        // CurrentIndex() is a reference into the play list, so PlayEntry's clamp writes straight
        // back into the list's own index.
        CurrentIndex() = c.given;

        sequencer.PlayEntry(CurrentIndex());

        EXPECT_EQ(CurrentIndex(), c.played);
        EXPECT_THAT(media.fileNames, ElementsAre(PathOf(c.played)));
        EXPECT_EQ(state.settings.LastFileName, PathOf(c.played));
        EXPECT_EQ(state.settings.LastPath, "/media/");
        // The title has the form "(index/count) name", built from the clamped entry.
        EXPECT_EQ(ui.LastTitle(),
                  "(" + std::to_string(c.played) + "/5) clip" + std::to_string(c.played) + ".mpg");
    }
}

// An empty list clamps nothing, loads nothing and keeps the last file name, yet still records
// dirpath as LastPath and refreshes the toolbar.
TEST_F(SequencerTest, PlayEntryOnAnEmptyListChangesOnlyLastPathAndTheToolbar) {
    state.settings.LastFileName = "/old/clip.mpg";
    state.settings.dirpath = "/new/";
    // With the list window open, the empty selection shows that no line is picked for an empty
    // list.
    ui.open[WindowId::FileListView] = true;
    int16_t index = 0;

    sequencer.PlayEntry(index);

    EXPECT_EQ(index, 0);
    EXPECT_THAT(media.fileNames, IsEmpty());
    EXPECT_EQ(state.settings.LastFileName, "/old/clip.mpg");
    EXPECT_EQ(state.settings.LastPath, "/new/");
    EXPECT_EQ(ui.mainWindow.updateToolbarCalls, 1);
    EXPECT_THAT(ui.titles, IsEmpty());
    EXPECT_THAT(ui.playListWindow.selectedLines, IsEmpty());
}

// A load refused by the component still updates LastFileName, the title, the toolbar and the list
// selection.
TEST_F(SequencerTest, AFileTheComponentRefusesStillBecomesTheCurrentEntry) {
    FillList(4);
    ui.open[WindowId::FileListView] = true;
    media.failing = {"SetFileName"};
    CurrentIndex() = 3;

    sequencer.PlayEntry(CurrentIndex());

    EXPECT_EQ(state.settings.LastFileName, PathOf(3));
    EXPECT_EQ(ui.LastTitle(), "(3/4) clip3.mpg");
    EXPECT_EQ(ui.mainWindow.updateToolbarCalls, 1);
    EXPECT_THAT(ui.playListWindow.selectedLines, ElementsAre(2));
}

TEST_F(SequencerTest, TheTitleNamesCurrentIndexNotTheCorrectedCopy) {
    FillList(12);
    int16_t copy = 0;  // CurrentIndex stays 0 while the copy is clamped to 1

    sequencer.PlayEntry(copy);

    EXPECT_EQ(copy, 1);
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(1)));
    // The title is built from CurrentIndex, still 0, so it shows index 0 and no file name.
    EXPECT_EQ(ui.LastTitle(), "(0/12) ");
}

TEST_F(SequencerTest, TitleShowsTheFileNameOrTheFullPath) {
    FillList(12);
    CurrentIndex() = 3;
    struct Case {
        bool fullpath;
        std::string path;
        std::string title;
    };
    const std::string rawName = "/media/\xff\xfe name.avi";  // not UTF-8: kept byte for byte
    for (const Case& c : {Case{false, "/media/movies/clip.mpg", "(3/12) clip.mpg"},
                          Case{true, "/media/movies/clip.mpg", "(3/12) /media/movies/clip.mpg"},
                          Case{false, rawName, "(3/12) \xff\xfe name.avi"}}) {
        // fullpath chooses between the whole path and the part after its last slash.
        state.settings.fullpath = c.fullpath;
        sequencer.SetPlayTitle(c.path);
        EXPECT_EQ(ui.LastTitle(), c.title);
    }
}

TEST_F(SequencerTest, ListSelectionFollowsOnlyWhileThePlayListWindowIsOpen) {
    FillList(5);
    CurrentIndex() = 4;
    // With the list window closed no line is selected.
    sequencer.SyncListSelection();
    EXPECT_THAT(ui.playListWindow.selectedLines, IsEmpty());

    ui.open[WindowId::FileListView] = true;
    sequencer.SyncListSelection();
    EXPECT_THAT(ui.playListWindow.selectedLines, ElementsAre(3));
}

// --- End of a file -------------------------------------------------------------------------

TEST_F(SequencerTest, AFinishedFileIsFollowedByTheNextEntry) {
    // PlayingEntry leaves entry 2 of 5 current with the component running and no load recorded
    // yet.
    PlayingEntry(2, 5);
    // FinishFile raises the component's end-of-file event.
    media.FinishFile();
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(3)));
    EXPECT_EQ(ui.LastTitle(), "(3/5) clip3.mpg");
}

TEST_F(SequencerTest, TheEndOfTheLastEntryStopsUnlessRepeatAll) {
    // Neither kNone nor kEachFile wraps, so both stop at the end of the list.
    for (int16_t repeat : {repeat_mode::kNone, repeat_mode::kEachFile}) {
        SCOPED_TRACE(repeat);
        PlayingEntry(5, 5);
        // A fresh fake interface keeps each iteration's messages and button states apart.
        ui = FakeUserInterface{};
        media.fileNames.clear();
        state.settings.repeat = repeat;
        state.settings.ShowEndMsg = true;

        media.FinishFile();

        EXPECT_EQ(CurrentIndex(), 5);
        EXPECT_THAT(media.fileNames, IsEmpty());
        // Both the hidari and migi buttons are disabled once the list has ended.
        EXPECT_FALSE(ui.mainWindow.buttonEnabled.at(button::hidari));
        EXPECT_FALSE(ui.mainWindow.buttonEnabled.at(button::migi));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kEndMessage);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(ui.messages[0].title, "");
        EXPECT_THAT(ui.titles, IsEmpty());  // the title stays on entry 5
    }
}

TEST_F(SequencerTest, TheEndMessageNeedsShowEndMsg) {
    PlayingEntry(5, 5);
    state.settings.ShowEndMsg = false;
    media.FinishFile();
    EXPECT_THAT(ui.messages, IsEmpty());
    // The buttons are disabled whether or not the end message is shown.
    EXPECT_FALSE(ui.mainWindow.buttonEnabled.at(button::migi));
}

TEST_F(SequencerTest, RepeatAllWrapsToTheFirstEntry) {
    PlayingEntry(5, 5);
    state.settings.repeat = repeat_mode::kWholeList;
    media.FinishFile();
    // Under kWholeList the end of entry 5 of 5 wraps to entry 1 with no end message.
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(1)));
    EXPECT_EQ(ui.LastTitle(), "(1/5) clip1.mpg");
    EXPECT_THAT(ui.messages, IsEmpty());
}

TEST_F(SequencerTest, PlayCountFollowsTheRepeatSetting) {
    // Only kEachFile asks the component to play each file kPlaysPerFileRepeated times; the other
    // modes ask for one play.
    for (auto [repeat, count] : {std::pair{repeat_mode::kNone, 1},
                                  {repeat_mode::kEachFile, repeat_mode::kPlaysPerFileRepeated},
                                  {repeat_mode::kWholeList, 1}}) {
        state.settings.repeat = static_cast<int16_t>(repeat);
        sequencer.SetPlayCount();
        EXPECT_EQ(media.playCount, count) << "repeat " << repeat;
    }
}

// The per-file repeat is the component's job; the sequencer only moves on when the component
// reports the end.
TEST_F(SequencerTest, RepeatOneFileMovesOnAfterItsPlaysAndStopsAtTheEnd) {
    state.settings.repeat = repeat_mode::kEachFile;
    // The play count is sent before anything is loaded and is not sent again per file.
    sequencer.SetPlayCount();
    PlayingEntry(1, 2);

    media.FinishFile();  // the component has played entry 1 its 1000 times
    EXPECT_EQ(CurrentIndex(), 2);
    media.FinishFile();
    // At entry 2 of 2, kEachFile stops just like kNone.
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(2)));
    EXPECT_THAT(media.playCounts, ElementsAre(1000));  // set once, in force for every file
}

TEST_F(SequencerTest, TheComponentIsToldWhichEntryFollowsTheOneLoaded) {
    // The entry the end-of-file rule would play next, so that the component can open it
    // ahead; nothing after the last entry unless the whole list repeats.
    struct Case {
        const char* name;
        int current, count;
        int16_t repeat;
        int following;  // 0: none
    };
    // kEachFile does not wrap, so the last entry has no follower, while kWholeList names entry 1,
    // even when the list has a single entry.
    for (const Case& c :
         {Case{"middle", 2, 5, repeat_mode::kNone, 3}, Case{"last", 5, 5, repeat_mode::kNone, 0},
          Case{"last, repeat one file", 5, 5, repeat_mode::kEachFile, 0},
          Case{"last, repeat all", 5, 5, repeat_mode::kWholeList, 1},
          Case{"only entry, repeat all", 1, 1, repeat_mode::kWholeList, 1}}) {
        SCOPED_TRACE(c.name);
        FillList(c.count);
        // Cleared so that only this PlayEntry's hint is checked.
        media.nextFileNames.clear();
        state.settings.repeat = c.repeat;
        CurrentIndex() = static_cast<int16_t>(c.current);

        sequencer.PlayEntry(CurrentIndex());

        // An empty name tells the component that nothing follows.
        EXPECT_THAT(media.nextFileNames, ElementsAre(c.following > 0 ? PathOf(c.following) : ""));
    }

    // CurrentIndex 0 with a copy clamped to 1: the end-of-file rule ignores the end, so
    // nothing follows.
    FillList(3);
    media.nextFileNames.clear();
    int16_t copy = 0;
    sequencer.PlayEntry(copy);
    EXPECT_THAT(media.nextFileNames, ElementsAre(""));
}

// SetPlayCount also resends the follower for the loaded entry, so a changed repeat mode takes
// effect on it at once.
TEST_F(SequencerTest, ARepeatSettingAppliedTellsTheComponentAgainWhatFollows) {
    PlayingEntry(5, 5);
    state.settings.repeat = repeat_mode::kWholeList;
    sequencer.SetPlayCount();
    state.settings.repeat = repeat_mode::kNone;
    sequencer.SetPlayCount();
    // kWholeList at entry 5 of 5 gives entry 1, then kNone gives none.
    EXPECT_THAT(media.nextFileNames, ElementsAre(PathOf(1), ""));
}

TEST_F(SequencerTest, StateChangesAreIgnoredWhileNothingIsLoaded) {
    FillList(3);
    // The component is running, so only the index check can keep the end-of-file event from
    // acting.
    media.state = media_state::kRunning;
    CurrentIndex() = 0;  // e.g. the open-folder command stopped the component on purpose
    media.FinishFile();
    ResetPlayList(state.playList);
    CurrentIndex() = 2;  // stale index over an emptied list
    media.FinishFile();
    EXPECT_THAT(media.fileNames, IsEmpty());
    EXPECT_THAT(ui.messages, IsEmpty());
    // An empty map means no button was enabled or disabled.
    EXPECT_TRUE(ui.mainWindow.buttonEnabled.empty());
}

TEST_F(SequencerTest, PauseButtonFollowsTheComponentState) {
    PlayingEntry(2, 3);
    // SetStateAndNotify changes the fake's state and raises the state-change event.
    media.SetStateAndNotify(media_state::kPaused);
    // The Pause button value is 1 while paused and 0 while running.
    EXPECT_EQ(ui.mainWindow.buttonValue.at(button::Pause), 1);
    media.SetStateAndNotify(media_state::kRunning);
    EXPECT_EQ(ui.mainWindow.buttonValue.at(button::Pause), 0);

    // A stop while the file is still loading is no end of file; nothing changes.
    media.SetStateAndNotify(media_state::kStopped, ready_state::kLoading);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_THAT(media.fileNames, IsEmpty());
    EXPECT_EQ(ui.mainWindow.buttonValue.at(button::Pause), 0);
}

// --- Next, previous, replay ------------------------------------------------------------------

TEST_F(SequencerTest, NextMovesOnAndWrapsOnlyUnderRepeatAll) {
    // PlayNext from entry 2 of 3 loads entry 3.
    PlayingEntry(2, 3);
    sequencer.PlayNext();
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(3)));

    sequencer.PlayNext();  // last entry, no repeat all: nothing, no message
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(media.fileNames.size(), 1u);
    EXPECT_THAT(ui.messages, IsEmpty());

    state.settings.repeat = repeat_mode::kWholeList;
    sequencer.PlayNext();
    // Under kWholeList, Next from 3 of 3 wraps to 1.
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(media.fileNames.back(), PathOf(1));
}

TEST_F(SequencerTest, NextPreviousAndReplayDoNothingWhileNothingIsLoaded) {
    // FillList leaves CurrentIndex at 0, so nothing counts as loaded.
    FillList(3);
    sequencer.PlayNext();
    sequencer.PlayPrevious();
    sequencer.ReplayClick();
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_THAT(media.fileNames, IsEmpty());
    EXPECT_THAT(ui.messages, IsEmpty());
}

TEST_F(SequencerTest, PreviousOnTheFirstEntrySaysSoAndChangesNothing) {
    PlayingEntry(1, 3);
    state.settings.repeat = repeat_mode::kWholeList;  // no wrap to the last entry even so
    // Previous from entry 1 never wraps; it only shows the message.
    sequencer.PlayPrevious();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_THAT(media.fileNames, IsEmpty());
    EXPECT_THAT(ui.titles, IsEmpty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kFirstEntryMessage);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(SequencerTest, PreviousAndReplayLoadTheirEntry) {
    PlayingEntry(3, 3);
    sequencer.PlayPrevious();
    EXPECT_EQ(CurrentIndex(), 2);
    sequencer.ReplayClick();
    EXPECT_EQ(CurrentIndex(), 2);
    // Replay loads the current entry again without moving.
    EXPECT_THAT(media.fileNames, ElementsAre(PathOf(2), PathOf(2)));
}

TEST_F(SequencerTest, NextAndPreviousReenteredWhileRunningDoNothing) {
    // Loading a file lets pending events run, and a queued key asks for the same move again.
    PlayingEntry(2, 5);
    // Loading a file runs pending events, which here ask for the same move again while the first
    // is still inside PlayNext.
    media.onSetFileName = [this](const std::string&) { ui.ProcessPendingEvents(); };
    ui.onProcessEvents = [this] { sequencer.PlayNext(); };
    sequencer.PlayNext();
    // The inner call was ignored, so there is one load and one step, 2 to 3.
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(media.fileNames.size(), 1u);

    ui.onProcessEvents = [this] { sequencer.PlayPrevious(); };
    sequencer.PlayPrevious();
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(media.fileNames.size(), 2u);

    // The flags are clear again afterwards.
    ui.onProcessEvents = nullptr;
    sequencer.PlayNext();
    sequencer.PlayPrevious();
    // Two earlier loads plus one each from the later Next and Previous make four.
    EXPECT_EQ(media.fileNames.size(), 4u);
}

TEST_F(SequencerTest, APreviousThatFailsDoesNotLeaveItsBusyFlagSet) {
    // A fake interface whose first ShowMessage throws before recording anything.
    struct FailingMessages : FakeUserInterface {
        int failuresLeft = 1;
        MessageAnswer ShowMessage(const MessageRequest& request) override {
            if (failuresLeft-- > 0) throw std::runtime_error("message box failed");
            return FakeUserInterface::ShowMessage(request);
        }
    } failingUi;
    // A second sequencer bound to the failing interface, sharing the fixture's state and media.
    Sequencer own(state, media, failingUi);
    PlayingEntry(1, 3);

    // Previous from entry 1 tries to show its message, and the throw escapes PlayPrevious.
    EXPECT_THROW(own.PlayPrevious(), std::runtime_error);
    own.PlayPrevious();
    // The second call got as far as the message box, so the busy flag was cleared when the first
    // call threw.
    EXPECT_EQ(failingUi.messages.size(), 1u);
}

// --- Errors of the component -------------------------------------------------------------

TEST_F(SequencerTest, AnErrorWhileLoadingWarnsOnlyInTheNormalWindowState) {
    struct Case {
        int ready;
        int state;
        bool normalWindow;
        bool warns;
    };
    // Only a load still in progress with the component stopped or holding nothing, and the main
    // window in its normal state, gives a warning.
    for (const Case& c : {Case{ready_state::kLoading, media_state::kStopped, true, true},
                          Case{ready_state::kLoading, media_state::kNothingLoaded, true, true},
                          Case{ready_state::kComplete, media_state::kStopped, true, false},
                          Case{ready_state::kLoading, media_state::kRunning, true, false},
                          Case{ready_state::kLoading, media_state::kStopped, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.ready << " " << c.state << " " << c.normalWindow);
        PlayingEntry(2, 3);
        ui.messages.clear();
        media.ready = c.ready;
        media.state = c.state;
        ui.mainWindow.normal = c.normalWindow;

        media.RaiseError();

        if (!c.warns) {
            EXPECT_THAT(ui.messages, IsEmpty());
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        // The warning names the current entry's path, then a CRLF, then the cannot-play text.
        EXPECT_EQ(ui.messages[0].text, PathOf(2) + "\r\n" + kCannotPlay);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(CurrentIndex(), 2);  // no move on after an error
        EXPECT_THAT(media.fileNames, IsEmpty());
    }
}

// Uses its own state and fakes, without the fixture, to follow one controller's whole lifetime.
TEST(PlaybackControllerTest, ReceivesTheComponentsEventsForItsLifetime) {
    AppState state;
    ResetPlayList(state.playList);
    // Entry 0 is an empty slot; the real entries sit at 1 and 2.
    state.playList.entries = {{}, {"/media/a.avi", "", 0}, {"/media/b.avi", "", 0}};
    state.playList.PlayListCount = state.playList.PlayListBound = 2;
    state.playList.CurrentIndex = 1;
    FakeMediaComponent media;
    FakeUserInterface ui;
    {
        // Building the controller registers exactly one listener on the component.
        PlaybackController controller(state, media, ui);
        EXPECT_EQ(media.listeners.Count(), 1u);
        // The end of entry 1 loads entry 2, which proves the events arrive.
        media.FinishFile();
        EXPECT_THAT(media.fileNames, ElementsAre("/media/b.avi"));
    }
    // No event reaches a controller that has gone.
    EXPECT_EQ(media.listeners.Count(), 0u);
    // The index is put back to 1 so that a late event, were it handled, would load b.avi a second
    // time.
    state.playList.CurrentIndex = 1;
    media.FinishFile();
    EXPECT_THAT(media.fileNames, ElementsAre("/media/b.avi"));
}

}  // namespace
}  // namespace rondeka::test
