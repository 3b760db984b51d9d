/*
 * Holds the latest folder, bar value and title that the search reports, and hands them to the view
 * only when Draw runs, so a report costs nothing until then. Cancel and a close by the user both
 * set the search's cancel flag and enable the main window again. Only Cancel also closes the
 * DirSel and Seek windows.
 */
#include "ui/search/SearchProgressController.h"

#include "core/AppState.h"
#include "core/windows/UserInterface.h"
#include "ui/search/SearchProgressView.h"

namespace rondeka {

SearchProgressController::SearchProgressController(AppState& state, UserInterface& ui)
    : state_(state), ui_(ui) {}

void SearchProgressController::SetView(SearchProgressView* view) {
    view_ = view;
    // A new view starts from an empty report, so it never shows the folder of an earlier search.
    folder_.clear();
    title_.clear();
    progress_ = 0;
    Draw();
}

void SearchProgressController::SetFolder(const std::string& folder) { folder_ = folder; }
void SearchProgressController::SetProgress(int value) { progress_ = value; }
void SearchProgressController::SetTitle(const std::string& title) { title_ = title; }

void SearchProgressController::Draw() {
    if (view_ == nullptr) return;
    view_->ShowFolder(folder_);
    view_->ShowProgress(progress_);
    // Until the first count the dialog keeps its own caption.
    if (!title_.empty()) view_->ShowTitle(title_);
}

void SearchProgressController::CancelClicked() {
    state_.flags.SearchCancelled = true;
    ui_.SetWindowEnabled(WindowId::Main, true);
    ui_.CloseWindow(WindowId::DirSel);
    ui_.CloseWindow(WindowId::Seek);
}

void SearchProgressController::Closing(bool byUser) {
    if (!byUser) return;
    state_.flags.SearchCancelled = true;
    ui_.SetWindowEnabled(WindowId::Main, true);
}

}  // namespace rondeka
