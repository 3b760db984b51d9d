#include "ui/shared/DialogOwner.h"

#include <QWindow>

namespace rondeka {

void SetDialogOwner(QWidget* dialog, QWidget* owner) {
    // A main window that has not been shown yet (a search from the command line runs before
    // it shows) has no native window to own anything.
    if (owner == nullptr || owner->windowHandle() == nullptr) return;
    dialog->winId();  // the dialog's native window, so that it can be given an owner
    if (QWindow* window = dialog->windowHandle()) window->setTransientParent(owner->windowHandle());
}

}  // namespace rondeka
