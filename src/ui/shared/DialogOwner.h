#pragma once
// The program's dialogs are windows of their own rather than Qt children of the main window:
// the main window is disabled while they are open, and Qt would disable its children with it.
// Their owner is told to the window system instead, so that a dialog stays above the main
// window and has no task-bar entry of its own.

#include <QWidget>

namespace rondeka {

// Makes owner (when it has a native window) the window system's owner of dialog.
void SetDialogOwner(QWidget* dialog, QWidget* owner);

}  // namespace rondeka
