#pragma once
// The folder selection dialog as its controller sees it: the drive list, the folder list, the
// continue-from-last-time box. The dialog's frame (place, showing, closing) is reached through
// the shared UserInterface. The Qt dialog implements this; tests use a double.

#include <string>
#include <vector>

namespace rondeka {

// What the dialog's events mean: its controller answers them.
class FolderDialogHandlers {
public:
    virtual ~FolderDialogHandlers() = default;
    // The user chose the drive at index in the drive list.
    virtual void DriveChosen(int index) = 0;
    // The user opened a folder of the folder list (double click or Enter); folder is its path.
    virtual void FolderOpened(const std::string& folder) = 0;
    // The user clicked the continue box; its new state is read from the view.
    virtual void ContinueClicked() = 0;
    // "検索開始".
    virtual void StartClicked() = 0;
    // "キャンセル" or Esc.
    virtual void CancelClicked() = 0;
    // The dialog is closing, whoever closed it.
    virtual void Closing() = 0;
};

class FolderDialogView {
public:
    virtual ~FolderDialogView() = default;

    // The drive list: the texts of its lines, and the line shown as chosen (no event follows).
    virtual void ShowDrives(const std::vector<std::string>& drives) = 0;
    virtual void SelectDrive(int index) = 0;
    // The folder list: chain holds the folders from the root down to the current one (each a
    // path ending in "/"), subFolders the names inside the current one, in their order.
    virtual void ShowFolders(const std::vector<std::string>& chain,
                             const std::vector<std::string>& subFolders) = 0;
    // Locked lists are disabled on the button-face colour; unlocked ones enabled on white.
    virtual void SetListsLocked(bool locked) = 0;

    // The continue box. Its state is a check box state: 0 unchecked, 1 checked (2 greyed).
    virtual void SetContinueEnabled(bool enabled) = 0;
    virtual void SetContinueState(int state) = 0;
    virtual int ContinueState() const = 0;
    virtual void SetContinueToolTip(const std::string& text) = 0;
};

}  // namespace rondeka
