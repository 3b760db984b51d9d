/*
 * Tests the drop logic without a window. CanStartFromDrop answers whether a list of dropped paths
 * is taken; StartFromDrop replaces the play list and starts the fake player through the Sequencer.
 * The fixture builds an AppState with the media type table and an empty play list, and a temporary
 * folder holding a folder of two clips, a text file and a WAV file. The fake user interface and
 * fake player record titles, open windows, searches and the file played, and each test reads them
 * back after its drops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/settings/SettingModes.h"
#include "playback/Sequencer.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"
#include "support/TempFolder.h"
#include "ui/drop/DropStart.h"

namespace rondeka {
namespace {

using test::FakeMediaComponent;
using test::FakeUserInterface;
using test::TempFolder;
using test::WriteBytes;

class DropStartTest : public testing::Test {
protected:
    DropStartTest() {
        state_.AppName = "Rondeka";
        InitMediaTypeTable(state_.mediaTypes);
        ResetPlayList(state_.playList);
        std::filesystem::create_directory(root_ + "my clips");
        WriteBytes(root_ + "my clips/b.avi", "1");
        WriteBytes(root_ + "my clips/a.mpg", "1");
        WriteBytes(root_ + "notes.txt", "x");
        WriteBytes(root_ + "tone.wav", "x");
        // With the WAV group off, tone.wav is a file of a known type that still must not be taken.
        for (MediaTypeGroup& group : state_.mediaTypes) {
            if (group.Caption == "WAV") group.Enabled = false;  // as a new settings file has it
        }
    }

    TempFolder folder_;
    // Declared after folder_, so the folder exists before its path is read; every path below is
    // this root joined with a name.
    const std::string root_ = folder_.path();
    AppState state_;
    FakeUserInterface ui_;
    FakeMediaComponent media_;
    // Declared last because it is built over state_, media_ and ui_, which must already be
    // constructed.
    Sequencer sequencer_{state_, media_, ui_};
};

TEST_F(DropStartTest, OneFolderOrOnePlayableFileWhileNoDialogIsOpen) {
    const std::string clip = root_ + "my clips/b.avi";
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        bool dialogOpen;
        bool taken;
    };
    const Case cases[] = {
        {"a playable file", {clip}, false, true},
        {"a folder with a space", {root_ + "my clips"}, false, true},
        {"a folder while a dialog is open", {root_ + "my clips"}, true, false},
        {"a playable file while a dialog is open", {clip}, true, false},
        {"two files", {clip, root_ + "my clips/a.mpg"}, false, false},
        {"nothing", {}, false, false},
        {"not a local file", {""}, false, false},
        {"a file no media type plays", {root_ + "notes.txt"}, false, false},
        {"a file of a group that is off", {root_ + "tone.wav"}, false, false},
        {"a path that is not there", {root_ + "gone.avi"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A drop is taken only for a single path to an existing folder or playable file, and only
        // while no dialog is open; every other case here must be refused.
        EXPECT_EQ(CanStartFromDrop(c.paths, c.dialogOpen, state_), c.taken);
    }
    // The main window and the play list window do not count as dialogs, but the settings window
    // does.
    EXPECT_FALSE(AnyDialogOpen({WindowId::Main, WindowId::FileListView}));
    EXPECT_TRUE(AnyDialogOpen({WindowId::Main, WindowId::Config}));
}

TEST_F(DropStartTest, AFileReplacesWhatPlaysAsAOneEntryList) {
    StartFromDrop(root_ + "my clips", state_, ui_, media_, sequencer_);
    // "my clips" holds two playable files, b.avi and a.mpg, so the folder drop lists both.
    ASSERT_EQ(state_.playList.PlayListCount, 2);
    // Moving off the first entry shows that a file drop resets the position to 1 and does not keep
    // the old one.
    state_.playList.CurrentIndex = 2;

    StartFromDrop(root_ + "my clips/b.avi", state_, ui_, media_, sequencer_);
    EXPECT_EQ(state_.playList.PlayListCount, 1);
    EXPECT_EQ(state_.playList.CurrentIndex, 1);
    EXPECT_EQ(media_.fileName, root_ + "my clips/b.avi");
    EXPECT_EQ(ui_.titles.back(), "(1/1) b.avi");
}

TEST_F(DropStartTest, ThePlayListWindowClosesWhileItStillShowsTheOldList) {
    StartFromDrop(root_ + "my clips", state_, ui_, media_, sequencer_);
    ui_.ShowWindow(WindowId::FileListView);
    int entriesWhenClosed = -1;
    // Records the list size at the moment the window closes; 2 rather than 1 shows the window
    // closed before the list was replaced.
    ui_.onCloseWindow = [&](WindowId w) {
        if (w == WindowId::FileListView) entriesWhenClosed = state_.playList.PlayListCount;
    };

    StartFromDrop(root_ + "my clips/b.avi", state_, ui_, media_, sequencer_);
    EXPECT_FALSE(ui_.IsWindowOpen(WindowId::FileListView));
    EXPECT_EQ(entriesWhenClosed, 2);
    EXPECT_EQ(state_.playList.PlayListCount, 1);
}

TEST_F(DropStartTest, AFolderPlaysFromItsFirstEntryEvenWhenResumeWasAsked) {
    // In ascending path order a.mpg comes before b.avi, so resuming from LastFileName would start
    // at entry 2; entry 1 shows the resume request was ignored.
    state_.settings.jyunjyo = play_order::kPathAscending;
    state_.settings.LastFileName = root_ + "my clips/b.avi";
    state_.flags.ResumeFromLast = true;  // left over from the folder dialog
    media_.fileName = root_ + "elsewhere.avi";
    media_.state = media_state::kRunning;

    StartFromDrop(root_ + "my clips", state_, ui_, media_, sequencer_);
    EXPECT_EQ(state_.playList.PlayListCount, 2);
    EXPECT_EQ(state_.playList.CurrentIndex, 1);
    EXPECT_EQ(media_.fileName, root_ + "my clips/a.mpg");
    // A folder drop goes through the search with its progress dialog, which the fake records.
    EXPECT_FALSE(ui_.searchProgress.folders.empty());  // searched with the progress dialog
}

TEST_F(DropStartTest, AFolderWithNothingPlayableLeavesAnEmptyStoppedPlayer) {
    std::filesystem::create_directory(root_ + "empty");
    media_.fileName = root_ + "my clips/b.avi";
    media_.state = media_state::kRunning;
    // The player was running another file; an empty result must stop it rather than leave it
    // playing.
    StartFromDrop(root_ + "empty", state_, ui_, media_, sequencer_);
    EXPECT_EQ(state_.playList.PlayListCount, 0);
    EXPECT_NE(media_.state, media_state::kRunning);
    // With nothing to play, the title falls back to the AppName set in the fixture.
    EXPECT_EQ(ui_.titles.back(), "Rondeka");
}

}  // namespace
}  // namespace rondeka
