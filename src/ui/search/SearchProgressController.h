#pragma once
// The search progress dialog's controller: keeps the latest report of the running search and
// draws it when the search lets events run (drawing every report would slow a large search),
// and carries out the user's cancel.

#include <string>

#include "core/windows/SearchProgressPort.h"

namespace rondeka {

struct AppState;
class SearchProgressView;
class UserInterface;

class SearchProgressController : public SearchProgressPort {
public:
    SearchProgressController(AppState& state, UserInterface& ui);

    // The dialog was loaded: its folder label starts empty. Null when it has gone.
    void SetView(SearchProgressView* view);
    // Lets go of view while it is the one set.
    void ViewGone(const SearchProgressView* view) {
        if (view_ == view) SetView(nullptr);
    }

    void SetFolder(const std::string& folder) override;
    void SetProgress(int value) override;
    void SetTitle(const std::string& title) override;
    // Draws the latest folder, bar value and title.
    void Draw();

    // The Cancel button: the search stops, the main window is enabled again, and both the
    // folder dialog and this dialog close.
    void CancelClicked();
    // The dialog is closing. Only when the user closed it (close box, Esc) does the search
    // stop and the main window come back; a close by the program cancels nothing.
    void Closing(bool byUser);

private:
    AppState& state_;
    UserInterface& ui_;
    SearchProgressView* view_ = nullptr;
    std::string folder_, title_;
    int progress_ = 0;
};

}  // namespace rondeka
