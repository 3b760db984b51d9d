#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/program/ProcessInfo.h"
#include "core/settings/SettingModes.h"
#include "playback/PlaybackController.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"
#include "support/TempTree.h"
#include "ui/folder/FolderDialogController.h"
#include "ui/shared/CheckState.h"

namespace rondeka {
namespace {

using test::TempTree;

// The dialog as its controller draws it; the continue box keeps the state set on it.
class FakeFolderDialogView : public FolderDialogView {
public:
    std::vector<std::string> drives;
    int drive = -1;
    std::vector<std::string> chain, subFolders;
    bool locked = false;
    bool continueEnabled = true;
    int continueState = 0;
    std::string continueToolTip = "design tooltip";

    void ShowDrives(const std::vector<std::string>& d) override { drives = d; }
    void SelectDrive(int index) override { drive = index; }
    void ShowFolders(const std::vector<std::string>& c,
                     const std::vector<std::string>& s) override {
        chain = c;
        subFolders = s;
    }
    void SetListsLocked(bool on) override { locked = on; }
    void SetContinueEnabled(bool on) override { continueEnabled = on; }
    void SetContinueState(int state) override { continueState = state; }
    int ContinueState() const override { return continueState; }
    void SetContinueToolTip(const std::string& text) override { continueToolTip = text; }

    std::string Shown() const { return chain.empty() ? std::string() : chain.back(); }
};

// Loads and closes the folder dialog as the Qt side does: loading attaches the view (its load
// steps run), every close runs the dialog's close handling first.
class DialogUserInterface : public test::FakeUserInterface {
public:
    FolderDialogController* dialog = nullptr;
    FakeFolderDialogView* view = nullptr;

    void LoadWindow(WindowId w) override {
        const bool loaded = IsWindowOpen(w);
        FakeUserInterface::LoadWindow(w);
        if (!loaded && w == WindowId::DirSel) dialog->SetView(view);
    }
    void ShowWindow(WindowId w) override {
        const bool loaded = IsWindowOpen(w);
        FakeUserInterface::ShowWindow(w);
        if (!loaded && w == WindowId::DirSel) dialog->SetView(view);
    }
    void CloseWindow(WindowId w) override {
        if (w == WindowId::DirSel && IsWindowOpen(w)) {
            dialog->Closing();
            dialog->SetView(nullptr);
        }
        FakeUserInterface::CloseWindow(w);
    }
};

class FakeVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes;
    std::vector<Volume> MountedVolumes() const override { return volumes; }
};

class FolderDialogControllerTest : public testing::Test {
protected:
    FolderDialogControllerTest() {
        state.AppName = "Rondeka";
        InitMediaTypeTable(state.mediaTypes);
        ResetPlayList(state.playList);
        ui.dialog = &dialog;
        ui.view = &view;
        ui.ShowWindow(WindowId::Main);
        // Two drives: the root, and the test's tree mounted as a volume of its own.
        volumes.volumes = {{"/", "", "ext4", "/dev/sda1", true},
                           {tree.root(), "USBSTICK", "vfat", "/dev/sdb1", true}};
        tree.Folder("music/jazz");
        tree.Folder("music/Blues");
        tree.Folder("music/.hidden");
        tree.Folder("music/alto");
        tree.File("music/file.avi");
    }

    int DriveIndex(const std::string& mountPoint) const {
        for (int i = 0; i < static_cast<int>(dialog.Drives().size()); ++i) {
            if (dialog.Drives()[static_cast<size_t>(i)].mountPoint == mountPoint) return i;
        }
        return -1;
    }
    void Check() {
        view.continueState = check_state::kChecked;
        dialog.ContinueClicked();
    }

    TempTree tree;
    AppState state;
    test::FakeMediaComponent media;
    DialogUserInterface ui;
    PlaybackController playback{state, media, ui};
    FakeVolumes volumes;
    FakeFolderDialogView view;
    FolderDialogController dialog{state, ui, media, playback, volumes};
};

TEST_F(FolderDialogControllerTest, OpenFolderCommandPreparesAnEmptyPlayerAndShowsDirpath) {
    state.settings.dirpath = tree.Path("music");  // without its trailing "/"
    state.settings.frmDirSelx = 2400;
    state.settings.frmDirSely = 1200;
    state.settings.WindowTemae = true;
    state.playList.PlayListCount = 3;
    media.state = media_state::kRunning;
    ui.ShowWindow(WindowId::FileListView);

    dialog.OpenDirButtonClick();

    EXPECT_EQ(ui.LastTitle(), "Rondeka");
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::FileListView));
    EXPECT_EQ(state.playList.PlayListCount, 0);
    EXPECT_EQ(state.playList.CurrentIndex, 0);
    EXPECT_EQ(media.state, media_state::kStopped);
    EXPECT_FALSE(ui.enabled[WindowId::Main]);
    EXPECT_FALSE(ui.hidden[WindowId::DirSel]);
    EXPECT_TRUE(ui.topmost[WindowId::DirSel]);
    EXPECT_EQ(ui.rects[WindowId::DirSel].left, 2400);
    EXPECT_EQ(ui.rects[WindowId::DirSel].top, 1200);
    // Loaded hidden, placed, then shown once the lists are set.
    EXPECT_EQ(ui.windowCalls.front(), (std::pair<std::string, WindowId>{"show", WindowId::Main}));
    EXPECT_EQ(ui.windowCalls[2], (std::pair<std::string, WindowId>{"load", WindowId::DirSel}));

    // The folder list: the way down from the root, and the folders inside, hidden ones left
    // out, in reading order; dirpath keeps the folder shown.
    const std::string music = tree.Path("music/");
    EXPECT_EQ(view.Shown(), music);
    EXPECT_EQ(view.chain.front(), "/");
    EXPECT_EQ(view.subFolders, (std::vector<std::string>{"alto", "Blues", "jazz"}));
    EXPECT_EQ(state.settings.dirpath, music);
    // The drive list shows the drive holding it, with its label; the folder list stays put.
    EXPECT_EQ(view.drives.size(), 2u);
    EXPECT_EQ(view.drive, DriveIndex(tree.root()));
    EXPECT_EQ(view.drives[static_cast<size_t>(view.drive)], tree.root() + " [USBSTICK]");
}

TEST_F(FolderDialogControllerTest, MissingDirpathFallsBackToTheCurrentFolderSilently) {
    for (const std::string& dirpath :
         {tree.Path("gone/"), std::string("relative/x"), std::string()}) {
        SCOPED_TRACE(dirpath);
        state.settings.dirpath = dirpath;
        dialog.OpenFolderCommand();
        EXPECT_EQ(view.Shown(), CurrentFolder());
        EXPECT_EQ(state.settings.dirpath, CurrentFolder());
        EXPECT_TRUE(ui.messages.empty());
        dialog.CancelClicked();
    }
}

// Cancel, Esc (the same button) and the close box all store the place the user left the dialog
// at and give the main window back, with an empty list and nothing playing.
TEST_F(FolderDialogControllerTest, EveryWayOfClosingStoresThePlaceAndEnablesTheMainWindow) {
    for (bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "close box");
        state.settings.dirpath = tree.root();
        media.state = media_state::kRunning;
        dialog.OpenFolderCommand();
        ui.rects[WindowId::DirSel] = TwipsRect{1234.4, 567.6, 4995, 5910};
        if (byCancel) {
            dialog.CancelClicked();
        } else {
            ui.CloseWindow(WindowId::DirSel);
        }
        EXPECT_FALSE(ui.IsWindowOpen(WindowId::DirSel));
        EXPECT_TRUE(ui.enabled[WindowId::Main]);
        EXPECT_EQ(state.settings.frmDirSelx, 1234);
        EXPECT_EQ(state.settings.frmDirSely, 568);
        EXPECT_EQ(state.playList.PlayListCount, 0);
        EXPECT_EQ(media.state, media_state::kStopped);
    }
}

TEST_F(FolderDialogControllerTest, ContinueBoxIsOfferedOnlyAfterSomethingPlayed) {
    dialog.OpenFolderCommand();
    EXPECT_FALSE(view.continueEnabled);
    EXPECT_EQ(view.continueToolTip, "");
    dialog.CancelClicked();

    state.settings.LastFileName = "/music/a.mp3";
    dialog.OpenFolderCommand();
    EXPECT_TRUE(view.continueEnabled);
    EXPECT_EQ(view.continueState, check_state::kUnchecked);
    EXPECT_EQ(view.continueToolTip, "/music/a.mp3 から再生します。");
}

TEST_F(FolderDialogControllerTest, ContinueShowsAndLocksLastPathOnItsDrive) {
    state.settings.dirpath = "/";
    state.settings.LastFileName = tree.Path("music/file.avi");
    state.settings.LastPath = tree.Path("music/jazz");
    state.settings.jyunjyo = play_order::kOldestFirst;
    dialog.OpenFolderCommand();
    ASSERT_EQ(view.drive, DriveIndex("/"));

    Check();
    EXPECT_TRUE(view.locked);
    EXPECT_EQ(view.continueState, check_state::kChecked);
    EXPECT_EQ(view.drive, DriveIndex(tree.root()));
    EXPECT_EQ(view.Shown(), tree.Path("music/jazz/"));
    EXPECT_EQ(dialog.ShownFolder(), tree.Path("music/jazz/"));
    EXPECT_TRUE(ui.messages.empty());

    view.continueState = check_state::kUnchecked;
    dialog.ContinueClicked();
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(view.Shown(), tree.Path("music/jazz/"));
}

TEST_F(FolderDialogControllerTest, ContinueIsRefusedInRandomOrderAndWithoutLastPath) {
    state.settings.LastFileName = tree.Path("music/file.avi");
    state.settings.LastPath = tree.Path("music");
    state.settings.jyunjyo = play_order::kRandom;
    dialog.OpenFolderCommand();
    Check();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "再生順序に「ﾗﾝﾀﾞﾑ」を指定している場合、この機能は使用できません。");
    EXPECT_EQ(view.continueState, check_state::kUnchecked);
    EXPECT_FALSE(view.locked);

    state.settings.jyunjyo = play_order::kAsFound;
    state.settings.LastPath = tree.Path("music/removed/");
    Check();
    EXPECT_EQ(ui.messages.size(), 1u);  // no message: the tooltip tells it
    EXPECT_EQ(view.continueState, check_state::kUnchecked);
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(view.continueToolTip, "エラー：前回のフォルダが見つかりません。");
}

// The last folder's drive is pulled out while the dialog is open; its mount point stays behind
// as a folder. The box only unchecks: no message, nothing chosen, nothing locked.
TEST_F(FolderDialogControllerTest, ContinueWithTheLastDriveGoneOnlyUnchecksTheBox) {
    state.settings.dirpath = tree.Path("music");
    state.settings.LastFileName = tree.Path("music/file.avi");
    state.settings.LastPath = tree.Path("music/jazz");
    dialog.OpenFolderCommand();
    volumes.volumes.pop_back();

    Check();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(view.continueState, check_state::kUnchecked);
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(view.continueToolTip, "エラー：前回のフォルダが見つかりません。");
    EXPECT_EQ(view.Shown(), tree.Path("music/"));
    EXPECT_EQ(view.drive, DriveIndex(tree.root()));
}

TEST_F(FolderDialogControllerTest, ChoosingADriveShowsItsFolderOrFallsBackToTheRoot) {
    state.settings.dirpath = "/";
    dialog.OpenFolderCommand();
    const int stick = DriveIndex(tree.root());

    dialog.DriveChosen(stick);
    EXPECT_EQ(view.Shown(), tree.root());
    EXPECT_EQ(state.settings.dirpath, tree.root());
    EXPECT_TRUE(ui.messages.empty());

    // The stick is pulled out while the dialog is open.
    dialog.DriveChosen(DriveIndex("/"));
    volumes.volumes.pop_back();
    dialog.DriveChosen(stick);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "メディアがセットされていません");
    EXPECT_EQ(view.drive, DriveIndex("/"));
    EXPECT_EQ(dialog.ShownDrive(), DriveIndex("/"));
    EXPECT_EQ(view.Shown(), "/");
}

TEST_F(FolderDialogControllerTest, OpeningAFolderKeepsItsExactBytes) {
    const std::string odd = "caf\xE9";  // Latin-1, not UTF-8
    tree.Folder("music/" + odd + "/inner");
    state.settings.dirpath = tree.Path("music");
    dialog.OpenFolderCommand();
    EXPECT_EQ(view.subFolders, (std::vector<std::string>{"alto", "Blues", odd, "jazz"}));

    dialog.FolderOpened(tree.Path("music/" + odd + "/"));
    EXPECT_EQ(view.Shown(), tree.Path("music/" + odd + "/"));
    EXPECT_EQ(view.subFolders, std::vector<std::string>{"inner"});
    EXPECT_EQ(state.settings.dirpath, tree.Path("music/" + odd + "/"));

    // A folder removed since it was listed leaves the list where it was.
    dialog.FolderOpened(tree.Path("music/vanished/"));
    EXPECT_EQ(view.Shown(), tree.Path("music/" + odd + "/"));
}

// "検索開始" with the box checked: the list is searched, ordered oldest first, and play starts
// at the file played last, at its place in the new order; the dialog closes.
TEST_F(FolderDialogControllerTest, StartResumesAtTheLastFileInTheChosenOrder) {
    tree.File("music/jazz/new.avi");
    tree.File("music/jazz/old.avi");
    tree.File("music/jazz/mid.avi");
    tree.Touch("music/jazz/new.avi", 2022, 5, 1, 12, 0, 0);
    tree.Touch("music/jazz/old.avi", 2001, 1, 1, 12, 0, 0);
    tree.Touch("music/jazz/mid.avi", 2010, 1, 1, 12, 0, 0);
    state.settings.jyunjyo = play_order::kOldestFirst;
    state.settings.LastFileName = tree.Path("music/jazz/mid.avi");
    state.settings.LastPath = tree.Path("music/jazz/");
    dialog.OpenFolderCommand();
    Check();
    ui.rects[WindowId::DirSel] = TwipsRect{300, 450, 4995, 5910};

    dialog.StartClicked();

    EXPECT_TRUE(state.flags.ResumeFromLast);
    EXPECT_EQ(state.playList.PlayListCount, 3);
    EXPECT_EQ(state.playList.CurrentIndex, 2);
    EXPECT_EQ(media.fileNames, std::vector<std::string>{tree.Path("music/jazz/mid.avi")});
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::DirSel));
    EXPECT_TRUE(ui.enabled[WindowId::Main]);
    EXPECT_EQ(state.settings.frmDirSelx, 300);
    EXPECT_EQ(state.settings.frmDirSely, 450);

    // Without the box, and with a last file that is not in the folder, play starts at entry 1.
    for (const char* last : {"music/jazz/mid.avi", "music/file.avi"}) {
        media.fileNames.clear();
        state.settings.LastFileName = tree.Path(last);
        dialog.OpenFolderCommand();
        dialog.FolderOpened(tree.Path("music/jazz/"));
        if (std::string(last) == "music/file.avi") Check();
        dialog.StartClicked();
        EXPECT_EQ(state.playList.CurrentIndex, 1) << last;
        EXPECT_EQ(media.fileNames, std::vector<std::string>{tree.Path("music/jazz/old.avi")});
    }
}

TEST_F(FolderDialogControllerTest, AGreyedBoxIsAnInternalError) {
    dialog.OpenFolderCommand();
    view.continueState = 2;
    dialog.StartClicked();
    // The real program has ended here; this double goes on.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, "内部エラー");
    EXPECT_TRUE(ui.programEnded);
}

}  // namespace
}  // namespace rondeka
