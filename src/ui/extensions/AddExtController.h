#pragma once
// The extra extensions dialog's controller: it edits the settings dialog's pending list of the
// user's own extensions (PendingUsrOptExt) as a list of items, one extension each, and stores
// the list back only on OK. The controller lives for the whole run; the Qt dialog attaches
// itself as the view while it is loaded.

#include <string>
#include <vector>

namespace rondeka {

struct AppState;
class AddExtView;
class UserInterface;

// Told when a typed extension holds a forbidden character (OK button, no icon).
std::string ForbiddenExtMessage();

class AddExtController {
public:
    AddExtController(AppState& state, UserInterface& ui);

    // The dialog was loaded: both buttons start disabled and the list is filled from the
    // pending list. Null when the dialog has gone.
    void SetView(AddExtView* view);
    // A dialog is deleted: it stops being the view if it still is.
    void ViewGone(const AddExtView* view) {
        if (view_ == view) view_ = nullptr;
    }

    // Fills the list from PendingUsrOptExt, one item per comma-separated piece, empty pieces
    // included. False, with an empty list, when that fails.
    bool LoadExtList();

    // The text box changed: the add button is usable exactly when it holds text.
    void TextChanged();
    // The user selected an item: an empty item cannot be deleted from here.
    void ListClicked(int index);
    // Enter in the text box adds, when adding is possible.
    void EnterPressed();
    // Adds the text box's extension, without leading dots and in upper case, unless it is
    // listed already; forbidden characters are told and nothing is added.
    void AddClicked();
    // Deletes the selected item and puts its text into the text box for correcting.
    void DeleteClicked();
    // Stores the list as the pending list and closes.
    void OkClicked();
    // Closes; the pending list stays as it was.
    void CancelClicked();

    const std::vector<std::string>& Items() const { return items_; }

private:
    // Selects an item as a click on it would, with the click's rule for the delete button.
    void Select(int index);

    AppState& state_;
    UserInterface& ui_;
    AddExtView* view_ = nullptr;
    std::vector<std::string> items_;
    int selected_ = -1;
};

}  // namespace rondeka
