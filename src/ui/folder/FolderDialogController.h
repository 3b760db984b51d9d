#pragma once
// The folder selection dialog's controller, free of widgets: the open-folder command behind the
// toolbar's OpenDir button, the dialog's load and close, its drive and folder lists, the
// continue-from-last-time box and the start of the search. The Qt dialog forwards its events
// here and shows what the controller tells its view.

#include <string>
#include <vector>

#include "ui/folder/DriveList.h"
#include "ui/folder/FolderDialogView.h"

namespace rondeka {

struct AppState;
class MediaComponent;
class PlaybackController;
class UserInterface;

class FolderDialogController : public FolderDialogHandlers {
public:
    FolderDialogController(AppState& state, UserInterface& ui, MediaComponent& media,
                           PlaybackController& playback, const VolumeSource& volumes);

    // The dialog was loaded (its load steps run now: the main window is disabled and the
    // continue box prepared), or has gone (null).
    void SetView(FolderDialogView* view);
    // Lets go of view while it is the one set.
    void ViewGone(const FolderDialogView* view) {
        if (view_ == view) SetView(nullptr);
    }

    // Prepares the main window and an empty play list, and shows the dialog at its stored
    // place with the folder chosen last.
    void OpenFolderCommand();
    // The OpenDir button: the command, then the dialog in front when windows stay in front.
    void OpenDirButtonClick();

    // FolderDialogHandlers
    void DriveChosen(int index) override;
    void FolderOpened(const std::string& folder) override;
    void ContinueClicked() override;
    void StartClicked() override;
    void CancelClicked() override;
    void Closing() override;

    // The folder the folder list shows (the one a search would take), with a trailing "/".
    const std::string& ShownFolder() const { return folder_; }
    // The drives the drive list offers, and the one it shows; -1 for none.
    const std::vector<Volume>& Drives() const { return drives_; }
    int ShownDrive() const { return drive_; }

private:
    void Load();
    // Shows folder in the folder list, which copies it into dirpath; false (nothing changed)
    // when there is no such folder.
    bool SetFolderList(const std::string& folder);
    // Chooses a drive as the program does: when it differs from the one shown, the drive
    // list's change handling runs, as after the user's choice.
    void SetDriveList(int index);
    // The drive list's change handling: the folder list moves to the drive's own folder.
    void DriveChanged();
    bool DriveReady(const Volume& drive) const;
    // Checks or unchecks the box as the program does: a change runs its click handling.
    void SetContinueState(int state);
    // Shows LastPath in both lists; false when it cannot be shown.
    bool ShowLastPath();
    void SetListsLocked(bool locked);

    AppState& state_;
    UserInterface& ui_;
    MediaComponent& media_;
    PlaybackController& playback_;
    const VolumeSource& volumes_;
    FolderDialogView* view_ = nullptr;
    std::vector<Volume> drives_;
    int drive_ = -1;
    std::string folder_;
};

}  // namespace rondeka
