#include "ui/playlist/FileListController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/AppState.h"
#include "core/MainWindowPort.h"
#include "core/ToolbarKeys.h"
#include "core/UiText.h"
#include "core/UserInterface.h"
#include "playback/KeyCodes.h"
#include "playback/PlaybackController.h"
#include "ui/playlist/FileListLines.h"
#include "ui/playlist/FileListView.h"

namespace rondeka {

namespace {

constexpr const char* kNoPlayListTitle =
    UiTextMark("FileListWindow", "再生リストが作成されていません｡");
// The list leaves this much of the window's outer size free, twips.
constexpr double kListWidthMargin = 150;
constexpr double kListHeightMargin = 350;
// The window's size when it has no stored size, twips.
constexpr int32_t kFirstSize = 5000;

int32_t WholeTwips(double twips) { return static_cast<int32_t>(std::lround(twips)); }

}  // namespace

FileListController::FileListController(AppState& state, UserInterface& ui,
                                       PlaybackController& playback)
    : state_(state), ui_(ui), playback_(playback) {}

FileListController::~FileListController() = default;

void FileListController::SetView(FileListView* view) {
    // The lines' object belongs to one window's list.
    listBox_.reset();
    view_ = view;
}

void FileListController::ViewGone(const FileListView* view) {
    if (view_ == view) SetView(nullptr);
}

void FileListController::Load() {
    // The toolbar's button shows pressed while the window is there.
    ui_.MainWindow().SetToolButtonValue(button::ShowList, 1);
    IgnoreListClick = true;
    try {
        FillFileList();
        SelectCurrentEntry();
        RestoreListWindowPlace();
    } catch (const std::exception&) {
        // The window shows what it has; clicks work again all the same.
    }
    IgnoreListClick = false;
}

void FileListController::Activated() {
    IgnoreListClick = true;
    try {
        SelectCurrentEntry();
    } catch (const std::exception&) {
        // The selection stays as it was.
    }
    IgnoreListClick = false;
}

void FileListController::Resized() {
    if (view_ == nullptr) return;
    const TwipsRect window = view_->Place();
    view_->PlaceList(0, 0, std::max(0.0, window.width - kListWidthMargin),
                     std::max(0.0, window.height - kListHeightMargin));
    if (listBox_ != nullptr) listBox_->RefreshHSBar();
}

void FileListController::Closing() {
    ui_.MainWindow().SetToolButtonValue(button::ShowList, 0);
    if (view_ == nullptr) return;
    const TwipsRect window = view_->Place();
    Settings& settings = state_.settings;
    settings.FileListFormHeight = WholeTwips(window.height);
    settings.FileListFormWidth = WholeTwips(window.width);
    settings.FileListFormTop = WholeTwips(window.top);
    settings.FileListFormLeft = WholeTwips(window.left);
    SetView(nullptr);
}

void FileListController::ListClicked() {
    if (!IgnoreListClick) PlaySelectedEntry();
}

void FileListController::ListKeyDown(int keyCode, int shift) {
    IgnoreListClick = true;
    ui_.ProcessPendingEvents();
    playback_.transport().ShortCutKeyDown(keyCode, shift);
    // Enter plays the highlighted line, as a click on it does.
    if (keyCode == key_code::kEnter) PlaySelectedEntry();
}

void FileListController::ListKeyUp() { IgnoreListClick = false; }

void FileListController::SelectLine(int line) {
    if (view_ != nullptr) view_->SelectLine(line);
}

bool FileListController::FillFileList() {
    if (view_ == nullptr) return false;
    try {
        const PlayList& list = state_.playList;
        view_->List().ClearLines();
        if (list.PlayListCount <= 0) view_->SetTitle(UiText("FileListWindow", kNoPlayListTitle));
        listBox_ = std::make_unique<ListBoxHS>();
        listBox_->SetListBox(&view_->List());
        // Built and measured once: the lines stay as they are while the window exists.
        listBox_->AddItems(FileListLines(list, state_.settings));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FileListController::RestoreListWindowPlace() {
    if (view_ == nullptr) return;
    Settings& settings = state_.settings;
    if (settings.FileListFormWidth <= 0 || settings.FileListFormHeight <= 0) {
        settings.FileListFormWidth = kFirstSize;
        settings.FileListFormHeight = kFirstSize;
    }
    view_->SetPlace({static_cast<double>(settings.FileListFormLeft),
                     static_cast<double>(settings.FileListFormTop),
                     static_cast<double>(settings.FileListFormWidth),
                     static_cast<double>(settings.FileListFormHeight)});
}

void FileListController::PlaySelectedEntry() {
    try {
        ui_.ProcessPendingEvents();
        // The window may have closed while events ran; without a line there is nothing to play.
        if (view_ == nullptr) return;
        const int line = view_->SelectedLine();
        if (line < 0) return;
        PlayList& list = state_.playList;
        list.CurrentIndex = static_cast<int16_t>(line + 1);
        int16_t index = list.CurrentIndex;
        playback_.sequencer().PlayEntry(index);
    } catch (const std::exception&) {
        // Playing a clicked line is best effort.
    }
}

void FileListController::SelectCurrentEntry() {
    if (view_ != nullptr) view_->SelectLine(state_.playList.CurrentIndex - 1);
}

}  // namespace rondeka
