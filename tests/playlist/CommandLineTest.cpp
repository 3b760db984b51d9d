/*
 * Drives StartFromCommandLine with command lines naming a file, a folder or nothing playable,
 * against an application state with a fresh play list, a fake user interface and a player that
 * records each entry it is asked to play. The fixture builds a small tree in a temporary folder
 * before each test. Each test then checks what was played, the play list's count, bound and
 * current index, and what the interface was told.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/settings/SettingModes.h"
#include "playlist/CommandLine.h"
#include "playlist/EntryPlayer.h"
#include "support/FakeUserInterface.h"
#include "support/TempFolder.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;
using test::TempFolder;
using test::WriteBytes;

// Records the entries it is asked to play, correcting the index as the sequencer does.
class RecordingPlayer : public EntryPlayer {
public:
    explicit RecordingPlayer(const PlayList& list) : list_(list) {}
    // Clamps the index into 1 to PlayListCount before reading the entry, writing the clamped value
    // back to the caller: with 2 entries, 0 becomes 1 and 5 becomes 2.
    void PlayEntry(int16_t& index) override {
        if (index < 1) index = 1;
        if (index > list_.PlayListCount) index = list_.PlayListCount;
        played.push_back(list_.entries.at(index).FullPath);
    }
    std::vector<std::string> played;

private:
    const PlayList& list_;
};

class CommandLineTest : public testing::Test {
protected:
    CommandLineTest() {
        state_.AppName = "Rondeka";
        InitMediaTypeTable(state_.mediaTypes);
        state_.settings.kaifolder = true;
        ResetPlayList(state_.playList);
        std::filesystem::create_directory(root_ + "clips");
        // b.avi is 5 bytes so the first test can check that FileSize comes from the file;
        // notes.txt is there to be refused as not playable.
        WriteBytes(root_ + "clips/b.avi", "12345");
        WriteBytes(root_ + "clips/a.mpg", "1");
        WriteBytes(root_ + "clips/notes.txt", "x");
        std::filesystem::create_directory(root_ + "with space");
        WriteBytes(root_ + "with space/c.avi", "1");
    }

    void Start(const std::string& commandLine) {
        StartFromCommandLine(commandLine, state_, ui_, player_);
    }

    TempFolder folder_;
    const std::string root_ = folder_.path();
    AppState state_;
    FakeUserInterface ui_;
    RecordingPlayer player_{state_.playList};
};

TEST_F(CommandLineTest, PlayableFilePlaysAtOnceAsAOneEntryList) {
    Start(root_ + "clips/b.avi");
    ASSERT_EQ(player_.played, std::vector<std::string>{root_ + "clips/b.avi"});
    const PlayList& list = state_.playList;
    EXPECT_EQ(list.PlayListCount, 1);
    EXPECT_EQ(list.PlayListBound, 2);
    EXPECT_EQ(list.CurrentIndex, 1);
    EXPECT_EQ(list.entries[1].FileSize, 5);
    // The one entry sits at index 1 with slot 0 unused; a DateText of 14 characters fits a stamp
    // of year to second such as 20210304050607.
    EXPECT_EQ(list.entries[1].DateText.size(), 14u);
    EXPECT_EQ(ui_.mainWindow.updateToolbarCalls, 1);
    EXPECT_FALSE(ui_.IsWindowOpen(WindowId::Seek));
}

TEST_F(CommandLineTest, FolderIsSearchedAndPlaysFromItsFirstEntry) {
    // With ascending path order and the last file set to b.avi, play still starts at a.mpg, the
    // first entry, so the remembered file does not choose where a folder starts.
    state_.settings.jyunjyo = play_order::kPathAscending;
    state_.settings.LastFileName = root_ + "clips/b.avi";
    Start(root_ + "clips");
    EXPECT_EQ(player_.played, std::vector<std::string>{root_ + "clips/a.mpg"});
    EXPECT_EQ(state_.playList.PlayListCount, 2);
    EXPECT_FALSE(ui_.searchProgress.folders.empty());  // the progress dialog was told
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(CommandLineTest, AnArgumentWithSpacesIsOnePath) {
    Start(root_ + "with space/c.avi");
    EXPECT_EQ(player_.played, std::vector<std::string>{root_ + "with space/c.avi"});

    // The list and the record are cleared between the two runs so the second shows only what the
    // folder search found.
    ResetPlayList(state_.playList);
    player_.played.clear();
    Start(root_ + "with space");
    EXPECT_EQ(player_.played, std::vector<std::string>{root_ + "with space/c.avi"});
}

TEST_F(CommandLineTest, ArgumentsThatNameNothingPlayableDoNothingQuietly) {
    // Each line must leave the list empty, play nothing and show no message; the fixture is shared
    // across lines, so a line that added anything would also fail every line after it.
    for (const std::string& line : {
             std::string(),
             " " + root_ + "clips/b.avi",          // a relative path " /..." that is not there
             root_ + "clips/b.avi " + root_ + "clips/a.mpg",  // two paths in one argument
             root_ + "clips/notes.txt",             // not playable
             root_ + "clips/missing.avi",           // does not exist
             "\"" + root_ + "clips/b.avi\"",        // quotation marks are part of the path
         }) {
        SCOPED_TRACE(line);
        Start(line);
        EXPECT_TRUE(player_.played.empty());
        EXPECT_EQ(state_.playList.PlayListCount, 0);
        EXPECT_TRUE(ui_.messages.empty());
    }
}

}  // namespace
}  // namespace rondeka
