#pragma once
// The folder selection dialog: a drive list, a folder list showing the way to the current
// folder and the folders inside it, the continue-from-last-time box, and the buttons that start
// the search or go back. What each control means is its controller's.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "ui/folder/FolderDialogView.h"
#include "ui/shared/WindowLink.h"

namespace rondeka {

class FolderDialogController;

class FolderDialog : public QDialog, public FolderDialogView {
    Q_OBJECT

public:
    // Owned by owner for the window system (see DialogOwner.h); becomes the controller's view
    // at once, which runs the dialog's load steps.
    FolderDialog(QWidget* owner, FolderDialogController& controller, WindowRegistry& windows);
    // Out of line: the link lets go of the controller, which is only declared here.
    ~FolderDialog() override;

    void ShowDrives(const std::vector<std::string>& drives) override;
    void SelectDrive(int index) override;
    void ShowFolders(const std::vector<std::string>& chain,
                     const std::vector<std::string>& subFolders) override;
    void SetListsLocked(bool locked) override;
    void SetContinueEnabled(bool enabled) override;
    void SetContinueState(int state) override;
    int ContinueState() const override;
    void SetContinueToolTip(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc: the Cancel button

private:
    void OpenFolderAt(const QModelIndex& index);

    FolderDialogController& controller_;
    WindowLink<FolderDialogController, FolderDialogView> link_;
    QComboBox* drives_;
    QTreeView* folders_;
    QStandardItemModel* folderModel_;
    QCheckBox* continue_;
    QPushButton* start_;
    QPushButton* cancel_;
    bool openPending_ = false;  // a folder is about to open
};

}  // namespace rondeka
