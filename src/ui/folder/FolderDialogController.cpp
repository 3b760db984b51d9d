#include "ui/folder/FolderDialogController.h"

#include <cstdint>

#include "core/AppState.h"
#include "core/program/ProcessInfo.h"
#include "core/settings/SettingModes.h"
#include "core/settings/WindowPlace.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"
#include "playback/PlaybackController.h"
#include "playlist/PathKind.h"
#include "playlist/PlayListBuilder.h"
#include "ui/folder/FolderTree.h"
#include "ui/shared/CheckState.h"

namespace rondeka {
namespace {

constexpr const char* kResumeToolTip = UiTextMark("FolderDialog", "%1 から再生します。");
constexpr const char* kLastFolderMissing =
    UiTextMark("FolderDialog", "エラー：前回のフォルダが見つかりません。");
constexpr const char* kRandomOrderRefusal =
    UiTextMark("FolderDialog", "再生順序に「ﾗﾝﾀﾞﾑ」を指定している場合、この機能は使用できません。");
constexpr const char* kNoMedium = UiTextMark("FolderDialog", "メディアがセットされていません");
// The drive that takes the place of a drive that is not ready.
constexpr char kFallbackDrive[] = "/";

}  // namespace

FolderDialogController::FolderDialogController(AppState& state, UserInterface& ui,
                                               MediaComponent& media, PlaybackController& playback,
                                               const VolumeSource& volumes)
    : state_(state), ui_(ui), media_(media), playback_(playback), volumes_(volumes) {}

void FolderDialogController::SetView(FolderDialogView* view) {
    view_ = view;
    if (view_ != nullptr) Load();
}

void FolderDialogController::Load() {
    ui_.SetWindowEnabled(WindowId::Main, false);
    state_.playList.PlayListCount = 0;
    ui_.MainWindow().UpdateToolbarButtons();

    const std::string& last = state_.settings.LastFileName;
    view_->SetContinueEnabled(!last.empty());
    view_->SetContinueState(check_state::kUnchecked);
    view_->SetContinueToolTip(
        last.empty() ? std::string() : FillIn(UiText("FolderDialog", kResumeToolTip), {last}));
    SetListsLocked(false);

    drives_ = BrowsableVolumes(volumes_.MountedVolumes(), NormalFolderPath(HomeFolder()));
    std::vector<std::string> texts;
    for (const Volume& drive : drives_) texts.push_back(DriveText(drive));
    view_->ShowDrives(texts);
    drive_ = -1;
    folder_.clear();
}

void FolderDialogController::OpenFolderCommand() {
    Settings& settings = state_.settings;
    ui_.SetMainTitle(state_.AppName);
    ui_.LoadWindow(WindowId::DirSel);
    ui_.MoveWindow(WindowId::DirSel, settings.frmDirSelx, settings.frmDirSely);
    if (ui_.IsWindowOpen(WindowId::FileListView)) ui_.CloseWindow(WindowId::FileListView);

    // The folder chosen last; when it has gone, the current folder (and the root, should even
    // that have gone). The drive list then shows the folder's drive without moving the list.
    if (!SetFolderList(settings.dirpath) && !SetFolderList(CurrentFolder())) {
        SetFolderList(kFallbackDrive);
    }
    drive_ = DriveOf(drives_, folder_);
    if (view_ != nullptr && drive_ >= 0) view_->SelectDrive(drive_);

    ResetPlayList(state_.playList);
    if (media_.CurrentState() != media_state::kNothingLoaded) media_.Stop();
    ui_.ShowWindow(WindowId::DirSel);
    state_.playList.PlayListCount = 0;
    playback_.sizing().FitWindowToVideo();
}

void FolderDialogController::OpenDirButtonClick() {
    OpenFolderCommand();
    if (state_.settings.WindowTemae) ui_.SetWindowTopmost(WindowId::DirSel, true);
}

bool FolderDialogController::SetFolderList(const std::string& folder) {
    const std::string normal = NormalFolderPath(folder);
    if (!IsFolder(normal)) return false;
    folder_ = normal;
    if (view_ != nullptr) view_->ShowFolders(FolderChain(normal), ListSubFolders(normal));
    state_.settings.dirpath = normal;
    return true;
}

void FolderDialogController::SetDriveList(int index) {
    if (index < 0 || index == drive_) return;
    drive_ = index;
    if (view_ != nullptr) view_->SelectDrive(index);
    DriveChanged();
}

void FolderDialogController::DriveChosen(int index) {
    if (index < 0 || index >= static_cast<int>(drives_.size()) || index == drive_) return;
    drive_ = index;
    DriveChanged();
}

void FolderDialogController::DriveChanged() {
    const Volume drive = drives_[static_cast<std::size_t>(drive_)];
    if (!DriveReady(drive)) {
        ui_.ShowMessage(OkMessage(UiText("FolderDialog", kNoMedium)));
        SetDriveList(DriveOf(drives_, kFallbackDrive));
        return;
    }
    // A drive's own folder is where it is mounted.
    SetFolderList(drive.mountPoint);
}

bool FolderDialogController::DriveReady(const Volume& drive) const {
    for (const Volume& mounted : volumes_.MountedVolumes()) {
        if (mounted.mountPoint == drive.mountPoint) {
            return mounted.ready && IsFolder(drive.mountPoint);
        }
    }
    return false;  // no longer mounted
}

void FolderDialogController::FolderOpened(const std::string& folder) {
    // A folder removed since it was listed cannot be opened: the list shows what is there now.
    if (!SetFolderList(folder)) SetFolderList(folder_);
}

void FolderDialogController::SetContinueState(int state) {
    if (view_ == nullptr || view_->ContinueState() == state) return;
    view_->SetContinueState(state);
    ContinueClicked();
}

void FolderDialogController::ContinueClicked() {
    if (view_ == nullptr) return;
    if (view_->ContinueState() != check_state::kChecked) {
        SetListsLocked(false);
        return;
    }
    if (state_.settings.jyunjyo == play_order::kRandom) {
        ui_.ShowMessage(OkMessage(UiText("FolderDialog", kRandomOrderRefusal)));
        SetContinueState(check_state::kUnchecked);
        return;
    }
    if (!ShowLastPath()) {
        SetContinueState(check_state::kUnchecked);
        SetListsLocked(false);
        view_->SetContinueToolTip(UiText("FolderDialog", kLastFolderMissing));
        return;
    }
    // The user sees the folder that will be searched and cannot change it.
    SetListsLocked(true);
}

bool FolderDialogController::ShowLastPath() {
    const std::string last = NormalFolderPath(state_.settings.LastPath);
    const int drive = DriveOf(drives_, last);
    // A drive that went away while the dialog was open, or the folder gone from it, is only
    // the box's error: nothing is chosen, so no "no medium" message and no move to the root.
    if (last.empty() || drive < 0 || !DriveReady(drives_[static_cast<std::size_t>(drive)]) ||
        !IsFolder(last)) {
        return false;
    }
    // The drive first: choosing a drive moves the folder list to that drive's own folder.
    SetDriveList(drive);
    if (!SetFolderList(last)) return false;
    SetDriveList(drive);
    return true;
}

void FolderDialogController::SetListsLocked(bool locked) {
    if (view_ != nullptr) view_->SetListsLocked(locked);
}

void FolderDialogController::StartClicked() {
    if (view_ == nullptr) return;
    state_.flags.ResumeFromLast =
        CheckStateToFlag(static_cast<int16_t>(view_->ContinueState()), ui_);
    // The search closes this dialog: nothing here may touch the view afterwards.
    BuildPlayList(state_, ui_, playback_.sequencer(), folder_);
}

void FolderDialogController::CancelClicked() { ui_.CloseWindow(WindowId::DirSel); }

void FolderDialogController::Closing() {
    StoreWindowPlace(ui_, WindowId::DirSel, state_.settings.frmDirSelx, state_.settings.frmDirSely);
    ui_.SetWindowEnabled(WindowId::Main, true);
}

}  // namespace rondeka
