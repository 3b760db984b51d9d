/*
 * Runs BuildPlayList end to end on a temporary folder of three files. A fake user interface
 * records window calls, topmost and enabled states, and messages, and a player records each list
 * index it is asked to play. Each test sets dialog placement, settings, flags or injected failures
 * before the build. It then checks the resulting list order, the order of window calls, the saved
 * dialog position and any message shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/AppState.h"
#include "core/errors/RuntimeError.h"
#include "core/settings/SettingModes.h"
#include "playlist/EntryPlayer.h"
#include "playlist/PlayListBuilder.h"
#include "support/FakeUserInterface.h"
#include "support/TempTree.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;
using test::TempTree;
using Call = std::pair<std::string, WindowId>;

// Stands in for playback by keeping every index it is given, in order; onPlay lets a test read UI
// state at the moment of play or throw from inside the play step.
class RecordingPlayer : public EntryPlayer {
public:
    std::vector<int16_t> played;
    std::function<void()> onPlay;
    void PlayEntry(int16_t& index) override {
        played.push_back(index);
        if (onPlay) onPlay();
    }
};

class BuildPlayListTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.AppName = "Rondeka";
        InitMediaTypeTable(state.mediaTypes);
        ResetPlayList(state.playList);
        // The second arguments make the smallest-first order b, c, a, which differs from the name
        // order a, b, c, so a wrong order shows up.
        tree.File("a.avi", 30);
        tree.File("b.avi", 10);
        tree.File("c.avi", 20);
    }

    // The folder dialog is open and placed as the user left it.
    void OpenFolderDialog(double left, double top) {
        ui.open[WindowId::DirSel] = true;
        ui.rects[WindowId::DirSel] = TwipsRect{left, top, 4995, 5910};
    }

    void Build() { BuildPlayList(state, ui, player, tree.root()); }

    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        // Entries are read from 1 to PlayListCount inclusive, so index 0 is never read.
        for (int i = 1; i <= state.playList.PlayListCount; ++i) {
            paths.push_back(state.playList.entries[i].FullPath);
        }
        return paths;
    }

    AppState state;
    FakeUserInterface ui;
    RecordingPlayer player;
    TempTree tree;
};

TEST_F(BuildPlayListTest, SearchesOrdersAndPlaysFromTheFolderDialog) {
    OpenFolderDialog(1234.4, 567.6);
    state.settings.WindowTemae = true;
    state.settings.ShowFileListAuto = true;
    state.settings.jyunjyo = play_order::kSmallestFirst;
    ui.mainWindow.normal = false;
    int toolbarUpdatesBeforePlay = -1;
    // Captures the toolbar update count at the moment play begins, which shows the toolbar was
    // refreshed exactly once before playback rather than after it.
    player.onPlay = [&] { toolbarUpdatesBeforePlay = ui.mainWindow.updateToolbarCalls; };

    Build();

    // The dialog position is stored rounded to the nearest whole value: 1234.4 gives 1234 and
    // 567.6 gives 568.
    EXPECT_EQ(state.settings.frmDirSelx, 1234);
    EXPECT_EQ(state.settings.frmDirSely, 568);
    EXPECT_EQ(ui.mainWindow.setNormalCalls, 1);
    EXPECT_TRUE(ui.topmost[WindowId::Seek]);
    EXPECT_TRUE(ui.enabled[WindowId::Main]);
    // The Seek window is shown for the search, the folder dialog is hidden, then both are closed,
    // and the file list view opens only after that.
    EXPECT_EQ(ui.windowCalls, (std::vector<Call>{{"show", WindowId::Seek},
                                                 {"hide", WindowId::DirSel},
                                                 {"close", WindowId::Seek},
                                                 {"close", WindowId::DirSel},
                                                 {"show", WindowId::FileListView}}));
    EXPECT_EQ(FoundPaths(), (std::vector<std::string>{tree.Path("b.avi"), tree.Path("c.avi"),
                                                      tree.Path("a.avi")}));
    EXPECT_EQ(state.playList.CurrentIndex, 1);
    EXPECT_EQ(player.played, std::vector<int16_t>{1});
    EXPECT_EQ(toolbarUpdatesBeforePlay, 1);
    EXPECT_TRUE(ui.messages.empty());
}

// With no folder dialog open, the saved position is left as it was, and the only window calls are
// showing and closing Seek.
TEST_F(BuildPlayListTest, CommandLineStartLeavesTheFolderDialogAlone) {
    state.settings.frmDirSelx = 100;
    state.settings.frmDirSely = 200;
    Build();
    EXPECT_EQ(state.settings.frmDirSelx, 100);
    EXPECT_EQ(state.settings.frmDirSely, 200);
    EXPECT_EQ(ui.windowCalls,
              (std::vector<Call>{{"show", WindowId::Seek}, {"close", WindowId::Seek}}));
    EXPECT_FALSE(ui.topmost.count(WindowId::Seek));
    EXPECT_EQ(player.played, std::vector<int16_t>{1});
    EXPECT_EQ(state.playList.PlayListCount, 3);
}

TEST_F(BuildPlayListTest, NothingPlayableTellsTheUserAndPlaysNothing) {
    TempTree other;
    other.File("notes.txt");
    // A dot-prefixed name is not found even though its extension matches the others, so nothing
    // playable is found.
    other.File(".hidden.avi");
    OpenFolderDialog(0, 0);
    state.settings.ShowFileListAuto = true;
    BuildPlayList(state, ui, player, other.root());

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "再生可能なファイルを検出できませんでした。\r\n指定するフォルダを変更してみてください。");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(ui.messages[0].title.empty());
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::DirSel));
    EXPECT_TRUE(player.played.empty());
    // With nothing playable, the build stops before the toolbar update and before opening the file
    // list view, even though ShowFileListAuto is set.
    EXPECT_EQ(ui.mainWindow.updateToolbarCalls, 0);
    EXPECT_FALSE(ui.open.count(WindowId::FileListView));
}

TEST_F(BuildPlayListTest, CancelledSearchEmptiesTheListAndPlaysNothing) {
    tree.File("sub/d.avi");
    state.settings.kaifolder = true;
    OpenFolderDialog(1500, 900);
    state.flags.SearchCancelled = true;  // left over: cleared before the search
    ui.onProcessEvents = [&] {
        // The cancel is fired on the second event pump, so it arrives during the search, after the
        // leftover flag has been cleared.
        if (ui.processEventsCalls == 2) {
            // The progress dialog's Cancel button.
            state.flags.SearchCancelled = true;
            ui.CloseWindow(WindowId::DirSel);
        }
    };
    Build();

    // The cancelled search empties the list rather than leaving it partly filled.
    EXPECT_EQ(state.playList.PlayListCount, 0);
    EXPECT_TRUE(player.played.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.enabled[WindowId::Main]);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Seek));
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::DirSel));
    EXPECT_EQ(state.settings.frmDirSelx, 1500);
    EXPECT_EQ(state.settings.frmDirSely, 900);
}

TEST_F(BuildPlayListTest, ResumeStartsAtTheFilePlayedLastWhenItMatchesExactly) {
    state.settings.jyunjyo = play_order::kPathAscending;  // a, b, c
    // B.avi differs from b.avi only in letter case, which counts.
    const struct {
        bool resume;
        std::string last;
        int16_t index;
    } cases[] = {
        {true, "b.avi", 2},       {true, "c.avi", 3},  {true, "B.avi", 1},
        {true, "missing.avi", 1}, {false, "c.avi", 1},
    };
    // Letter case counts, so "B.avi" falls back to index 1 like a missing file; with resume off,
    // the saved name is ignored and play starts at 1.
    for (const auto& c : cases) {
        // The list and the recorded plays are reset each round so that one build's entries do not
        // carry into the next.
        ResetPlayList(state.playList);
        player.played.clear();
        state.flags.ResumeFromLast = c.resume;
        state.settings.LastFileName = tree.Path(c.last);
        Build();
        EXPECT_EQ(state.playList.CurrentIndex, c.index) << c.last;
        EXPECT_EQ(player.played, std::vector<int16_t>{c.index}) << c.last;
    }
}

TEST_F(BuildPlayListTest, UnknownOrderIsReportedAndPlaysInFoundOrder) {
    Build();  // order 0: as found
    std::vector<std::string> found = FoundPaths();

    ResetPlayList(state.playList);
    player.played.clear();
    // 8 is an order the build does not handle: it reports one error and keeps the found order,
    // which is compared with the order-0 build above.
    state.settings.jyunjyo = 8;
    Build();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "順序選択ｴﾗｰ");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(FoundPaths(), found);
    EXPECT_EQ(player.played, std::vector<int16_t>{1});
}

// Every failure thrown from the play step becomes one message naming the sort stage. A
// RuntimeError keeps its own code, while bad_alloc and other exceptions get the fixed numbers
// shown.
TEST_F(BuildPlayListTest, FailuresAreReportedAsSortWork) {
    state.settings.ShowVBErrMsg = true;
    const struct {
        std::function<void()> fail;
        std::string text;
    } cases[] = {
        {[] { throw RuntimeError(error_code::kMedia, "refused"); }, "エラー番号「1001」ソート処理"},
        {[] { throw std::bad_alloc(); }, "エラー番号「7」ソート処理"},
        {[] { throw std::logic_error("broken"); }, "エラー番号「51」ソート処理"},
    };
    for (const auto& c : cases) {
        ResetPlayList(state.playList);
        ui.messages.clear();
        player.onPlay = c.fail;
        Build();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].title, "Rondekaの実行時エラー");
        EXPECT_EQ(state.playList.PlayListCount, 3);  // play was under way: the list stays
    }
}

TEST_F(BuildPlayListTest, FailureDuringTheSearchGivesTheMainWindowBack) {
    state.settings.ShowVBErrMsg = true;
    OpenFolderDialog(0, 0);
    // Throwing from the first event pump fails the search itself. The main window must still be
    // re-enabled, both dialogs closed, the list left empty, and nothing played.
    ui.onProcessEvents = [] { throw std::bad_alloc(); };
    Build();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "エラー番号「7」ソート処理");
    EXPECT_TRUE(ui.enabled[WindowId::Main]);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Seek));
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::DirSel));
    EXPECT_EQ(state.playList.PlayListCount, 0);
    EXPECT_TRUE(player.played.empty());
}

// On an empty list the answer is 1 whatever name is asked for, so playback can always start at the
// first index.
TEST(FindLastFileIndexTest, EmptyListAnswersOne) {
    PlayList list;
    ResetPlayList(list);
    EXPECT_EQ(FindLastFileIndex(list, ""), 1);
    EXPECT_EQ(FindLastFileIndex(list, "/x.avi"), 1);
}

}  // namespace
}  // namespace rondeka
