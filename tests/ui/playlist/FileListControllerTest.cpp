#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "playback/KeyCodes.h"
#include "playlist/FolderSearch.h"
#include "support/FakeListBox.h"
#include "support/PlaybackFixture.h"
#include "support/TempFolder.h"
#include "ui/playlist/FileListController.h"
#include "ui/playlist/FileListLines.h"
#include "ui/playlist/FileListView.h"

namespace rondeka {
namespace {

using test::FakeListBox;

// The play list window as its controller sees it: lines, selection, title and place.
class FakeFileListView : public FileListView {
public:
    FakeListBox list;
    int selected = -1;
    std::string title = "再生リスト";
    TwipsRect place;
    TwipsRect listPlace;

    ListBoxControl& List() override { return list; }
    int SelectedLine() const override { return selected; }
    // As in a list box, a line outside 0 to LineCount() - 1 leaves the selection unchanged.
    void SelectLine(int line) override {
        if (line >= 0 && line < list.LineCount()) selected = line;
    }
    void PlaceList(double left, double top, double width, double height) override {
        listPlace = {left, top, width, height};
    }
    void SetTitle(const std::string& t) override { title = t; }
    TwipsRect Place() const override { return place; }
    void SetPlace(const TwipsRect& p) override { place = p; }

    // The user clicks a line: the list selects it, then reports the click.
    void ClickLine(FileListController& controller, int line) {
        // The selection is set first, so the controller sees the clicked line as selected when the
        // click arrives.
        selected = line;
        controller.ListClicked();
    }
};

class FileListControllerTest : public test::PlaybackTest {
protected:
    // Pointing the UI's playListWindowPort at this controller is what lets later sequencer moves
    // select lines in the view, as the click test expects.
    FileListControllerTest() { ui.playListWindowPort = &fileList; }

    // The window is made: it attaches itself and loads.
    void Open() {
        // The window is marked shown before the view is attached and loaded, the order a newly
        // made window goes through.
        ui.ShowWindow(WindowId::FileListView);
        fileList.SetView(&view);
        fileList.Load();
    }

    FakeFileListView view;
    FileListController fileList{state, ui, controller};
};

TEST_F(FileListControllerTest, EmptyPlayListShowsNoLinesUnderItsOwnTitle) {
    Open();
    EXPECT_TRUE(view.list.lines.empty());
    EXPECT_EQ(view.title, "再生リストが作成されていません｡");
    EXPECT_EQ(view.selected, -1);
}

TEST_F(FileListControllerTest, LoadBuildsTheLinesAndSelectsThePlayingEntry) {
    PlayingEntry(5, 12);
    state.settings.ShowRenbanAtFileList = true;
    Open();
    ASSERT_EQ(view.list.lines.size(), 12u);
    EXPECT_EQ(view.list.lines[0], "(1/12) clip1.mpg");
    EXPECT_EQ(view.list.lines[11], "(12/12) clip12.mpg");
    EXPECT_EQ(view.title, "再生リスト");
    EXPECT_EQ(view.selected, 4);
    EXPECT_TRUE(media.fileNames.empty());  // the window's own selection plays nothing
    // The lines were measured for the scroll bar.
    EXPECT_EQ(fileList.ListBox()->MaxItemWidth(), 18 * FakeListBox::kPixelsPerCharacter);
}

TEST_F(FileListControllerTest, LinesAreBuiltOnceWhileTheWindowExists) {
    PlayingEntry(1, 3);
    Open();
    // The setting changes after Load, and neither Activated nor Resized rebuilds the lines, so the
    // old text stays.
    state.settings.ShowFileSizeAtFileList = true;
    fileList.Activated();
    fileList.Resized();
    EXPECT_EQ(view.list.lines[0], "clip1.mpg");
    // The next window shows the new setting.
    fileList.Closing();
    FakeFileListView next;
    fileList.SetView(&next);
    fileList.Load();
    // A view loaded after Closing picks up the size setting; these entries carry no size, hence
    // 0B.
    EXPECT_EQ(next.list.lines[0], "clip1.mpg (0B)");
}

TEST_F(FileListControllerTest, FirstShowingIs5000TwipsSquareAtTheStoredCorner) {
    PlayingEntry(1, 2);
    state.settings.FileListFormLeft = 300;
    state.settings.FileListFormTop = 450;
    // Only the stored corner is used. With no stored height the window opens at 5000 by 5000
    // twips, and that size is written back to the settings.
    state.settings.FileListFormWidth = 7000;  // a width without a height is no size
    Open();
    EXPECT_EQ(view.place.left, 300);
    EXPECT_EQ(view.place.top, 450);
    EXPECT_EQ(view.place.width, 5000);
    EXPECT_EQ(view.place.height, 5000);
    EXPECT_EQ(state.settings.FileListFormWidth, 5000);
    EXPECT_EQ(state.settings.FileListFormHeight, 5000);
}

TEST_F(FileListControllerTest, ClosingKeepsThePlaceInWholeTwipsForTheNextWindow) {
    PlayingEntry(1, 2);
    Open();
    view.place = {1500.4, 1199.6, 6015, 4500.2};
    // Closing rounds each coordinate to the nearest whole twip: 1500.4 becomes 1500, 1199.6
    // becomes 1200 and 4500.2 becomes 4500.
    fileList.Closing();
    const Settings& s = state.settings;
    EXPECT_EQ(s.FileListFormLeft, 1500);
    EXPECT_EQ(s.FileListFormTop, 1200);
    EXPECT_EQ(s.FileListFormWidth, 6015);
    EXPECT_EQ(s.FileListFormHeight, 4500);

    FakeFileListView next;
    fileList.SetView(&next);
    fileList.Load();
    EXPECT_EQ(next.place.left, 1500);
    EXPECT_EQ(next.place.width, 6015);
}

TEST_F(FileListControllerTest, TheListFillsTheWindowButNeverBelowZero) {
    PlayingEntry(1, 2);
    Open();
    struct Case {
        double width, height;
        TwipsRect list;
    };
    // The list leaves a margin of 150 twips across and 350 down. A 5000 by 5000 window gives 4850
    // by 4650, exactly 150 by 350 gives 0 by 0, and a smaller window is clamped to 0 rather than
    // going negative.
    for (const Case& c : {Case{5000, 5000, {0, 0, 4850, 4650}}, Case{150, 350, {0, 0, 0, 0}},
                          Case{100, 200, {0, 0, 0, 0}}}) {
        view.place.width = c.width;
        view.place.height = c.height;
        fileList.Resized();
        EXPECT_EQ(view.listPlace.width, c.list.width) << c.width;
        EXPECT_EQ(view.listPlace.height, c.list.height) << c.height;
        EXPECT_EQ(view.listPlace.left, 0);
        EXPECT_EQ(view.listPlace.top, 0);
    }
}

TEST_F(FileListControllerTest, ResizingShowsTheScrollBarOnceTheLinesNoLongerFit) {
    PlayingEntry(1, 2);
    state.settings.ShowFullPathFileNameAtFileList = true;  // 23 characters: 230 pixels
    Open();
    // At 300 pixels the 230-pixel line fits, so no extent is set; at 200 it no longer fits, and
    // the extent becomes the line's width.
    view.list.widthInPixels = 300;
    fileList.Resized();
    EXPECT_EQ(view.list.extent, 0);
    view.list.widthInPixels = 200;  // the window made narrower
    fileList.Resized();
    EXPECT_EQ(view.list.extent, 230);
}

TEST_F(FileListControllerTest, AClickPlaysItsLineAndTheWindowFollowsThePlayingEntry) {
    PlayingEntry(1, 12);
    Open();
    view.ClickLine(fileList, 2);
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(media.fileName, PathOf(3));
    EXPECT_EQ(ui.LastTitle(), "(3/12) clip3.mpg");
    // The sequencer's next entry is selected in the window.
    sequencer.PlayNext();
    EXPECT_EQ(view.selected, 3);
    EXPECT_EQ(media.fileName, PathOf(4));
}

TEST_F(FileListControllerTest, KeyboardMovesPlayNothingUntilTheKeyIsReleased) {
    PlayingEntry(1, 12);
    Open();
    // The list's own move of the selection arrives while the key is handled.
    ui.onProcessEvents = [&] { view.ClickLine(fileList, 1); };
    fileList.ListKeyDown(40, 0);  // down arrow
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(media.fileNames.size(), 0u);
    // While the key is down, clicks only move the highlight, and CurrentIndex stays 1.
    view.ClickLine(fileList, 5);  // still held
    EXPECT_EQ(media.fileNames.size(), 0u);
    EXPECT_EQ(CurrentIndex(), 1);
    fileList.ListKeyUp();
    // The highlighted line may differ from the playing entry until the window is activated.
    EXPECT_EQ(view.selected, 5);
    fileList.Activated();
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(media.fileNames.size(), 0u);
    view.ClickLine(fileList, 5);
    EXPECT_EQ(media.fileName, PathOf(6));
}

TEST_F(FileListControllerTest, EnterPlaysTheHighlightedLineAsAClickDoes) {
    PlayingEntry(1, 12);
    Open();
    ui.onProcessEvents = [&] { view.ClickLine(fileList, 3); };  // the arrow's own move
    fileList.ListKeyDown(40, 0);
    ui.onProcessEvents = nullptr;
    fileList.ListKeyUp();
    EXPECT_TRUE(media.fileNames.empty());
    // Whether a file plays or not: the list ended, or nothing was loaded yet.
    for (int mediaState : {media_state::kRunning, media_state::kStopped}) {
        media.state = mediaState;
        media.fileNames.clear();
        fileList.ListKeyDown(key_code::kEnter, 0);
        fileList.ListKeyUp();
        EXPECT_EQ(media.fileNames, std::vector<std::string>{PathOf(4)}) << mediaState;
        EXPECT_EQ(CurrentIndex(), 4);
    }
    // Enter while the window closes plays nothing.
    media.fileNames.clear();
    // Closing happens inside the key handling, so once Enter would play, the view is gone and
    // nothing plays.
    ui.onProcessEvents = [&] { fileList.Closing(); };
    fileList.ListKeyDown(key_code::kEnter, 0);
    EXPECT_TRUE(media.fileNames.empty());
}

TEST_F(FileListControllerTest, TheToolbarsButtonShowsPressedWhileTheWindowIsThere) {
    PlayingEntry(1, 3);
    Open();
    // The toolbar's ShowList button reads 1 while the window is open and 0 after Closing.
    EXPECT_EQ(ui.mainWindow.buttonValue["ShowList"], 1);
    fileList.Closing();
    EXPECT_EQ(ui.mainWindow.buttonValue["ShowList"], 0);
}

TEST_F(FileListControllerTest, KeysGoToTheShortcuts) {
    for (int mediaState : {media_state::kRunning, media_state::kPaused}) {
        PlayingEntry(4, 12);
        media.state = mediaState;
        Open();
        fileList.ListKeyDown(key_code::kPageDown, 0);
        EXPECT_EQ(CurrentIndex(), 5) << mediaState;
        EXPECT_EQ(media.fileName, PathOf(5));
        EXPECT_EQ(view.selected, 4);
        fileList.ListKeyUp();
    }
    ui.windowCalls.clear();
    // F12 asks the UI to close the play list window, and that is the only window call recorded.
    fileList.ListKeyDown(key_code::kF12, 0);
    EXPECT_EQ(ui.windowCalls,
              (std::vector<std::pair<std::string, WindowId>>{{"close", WindowId::FileListView}}));
}

TEST_F(FileListControllerTest, AGoneWindowIsNeitherSelectedNorClicked) {
    PlayingEntry(2, 12);
    Open();
    fileList.Closing();
    fileList.SelectLine(7);
    fileList.ListClicked();
    fileList.Resized();
    fileList.Activated();
    EXPECT_EQ(view.selected, 1);
    EXPECT_TRUE(media.fileNames.empty());
    EXPECT_EQ(fileList.ListBox(), nullptr);
    // A window that went after a newer one had loaded leaves the newer one attached.
    FakeFileListView newer;
    fileList.SetView(&newer);
    fileList.Load();
    // ViewGone for the older view does not detach the newer one, which still receives SelectLine.
    fileList.ViewGone(&view);
    fileList.SelectLine(7);
    EXPECT_EQ(newer.selected, 7);
}

TEST_F(FileListControllerTest, AClickWhileTheWindowClosesPlaysNothing) {
    PlayingEntry(2, 12);
    Open();
    // The close happens while the click is handled, so the click plays nothing and entry 2 stays
    // current.
    ui.onProcessEvents = [&] { fileList.Closing(); };
    view.ClickLine(fileList, 6);
    EXPECT_TRUE(media.fileNames.empty());
    EXPECT_EQ(CurrentIndex(), 2);
}

TEST(FileListLargeFileTest, AFileOf2GiBOrMoreShowsItsTrueSize) {
    test::TempFolder folder;
    const std::string path = folder.path() + "big.avi";
    test::WriteBytes(path, "");
    // truncate extends the empty file to 3 << 30 bytes, which is 3 GiB, without writing any data.
    ASSERT_EQ(truncate(path.c_str(), 3LL << 30), 0);  // sparse: takes no room on disk
    PlayList list;
    list.entries = {PlayListEntry{}, EntryForFile(path)};
    list.PlayListCount = 1;
    Settings settings;
    settings.ShowFileSizeAtFileList = true;
    // 3 × 1024 MB shows in the line as 3072.0MB, computed from the full 64-bit size.
    EXPECT_EQ(FileListLine(list, 1, settings), "big.avi (3072.0MB)");
    EXPECT_EQ(list.entries[1].FileSize, INT32_MAX);  // its sort key stays the 32-bit one
}

}  // namespace
}  // namespace rondeka
