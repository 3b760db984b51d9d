#include "ui/extensions/AddExtController.h"

#include <exception>

#include "core/AppState.h"
#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/text/AsciiText.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "ui/extensions/AddExtView.h"

namespace rondeka {

std::string ForbiddenExtMessage() {
    return FillIn(UiText("AddExtDialog", "以下の文字は使用できません。\r\n%1"),
                  {ForbiddenExtChars});
}

AddExtController::AddExtController(AppState& state, UserInterface& ui) : state_(state), ui_(ui) {}

void AddExtController::SetView(AddExtView* view) {
    view_ = view;
    if (view_ == nullptr) return;
    view_->SetAddEnabled(false);
    view_->SetDeleteEnabled(false);
    LoadExtList();
}

bool AddExtController::LoadExtList() {
    selected_ = -1;
    bool loaded = true;
    try {
        // Every piece becomes an item, empty ones too; an empty text gives an empty list.
        items_ = SplitText(state_.flags.PendingUsrOptExt, ",");
    } catch (const std::exception&) {
        items_.clear();
        loaded = false;
    }
    if (view_ != nullptr) {
        view_->ShowItems(items_);
        view_->SelectItem(-1);
    }
    return loaded;
}

void AddExtController::TextChanged() {
    if (view_ != nullptr) view_->SetAddEnabled(!view_->Text().empty());
}

void AddExtController::ListClicked(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    selected_ = index;
    if (view_ != nullptr) view_->SetDeleteEnabled(!items_[static_cast<size_t>(index)].empty());
}

void AddExtController::EnterPressed() {
    if (view_ != nullptr && view_->AddEnabled()) AddClicked();
}

void AddExtController::AddClicked() {
    if (view_ == nullptr) return;
    try {
        std::string ext = view_->Text();
        if (!HasNoneOf(ext, ForbiddenExtChars)) {
            ui_.ShowMessage(OkMessage(ForbiddenExtMessage()));
        } else {
            ext = ToUpperAscii(StripLeadingDots(ext));
            // Dots alone give nothing to add; the text stays for correcting.
            if (!ext.empty()) {
                if (!ExtInList(ext, items_)) {
                    items_.push_back(ext);
                    view_->ShowItems(items_);
                }
                // The first item, not the new one: so the list starts at its top.
                Select(0);
                view_->SetText("");
            }
        }
    } catch (const std::exception&) {
        // The list stays as it was; the text box still gets the focus.
    }
    view_->FocusText();
}

void AddExtController::DeleteClicked() {
    if (view_ == nullptr || selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return;
    const int removed = selected_;
    const std::string text = items_[static_cast<size_t>(removed)];
    items_.erase(items_.begin() + removed);
    selected_ = -1;
    view_->ShowItems(items_);
    view_->SelectItem(-1);
    // The neighbour above takes the selection, else the new first item; it can be deleted
    // next even when it is empty.
    if (removed >= 1) {
        Select(removed - 1);
        view_->SetDeleteEnabled(true);
    } else if (!items_.empty()) {
        Select(0);
        view_->SetDeleteEnabled(true);
    } else {
        view_->SetDeleteEnabled(false);
    }
    view_->SetText(text);
    view_->FocusText();
}

void AddExtController::OkClicked() {
    state_.flags.PendingUsrOptExt = JoinListItems(items_, ",");
    ui_.CloseWindow(WindowId::AddExt);
}

void AddExtController::CancelClicked() { ui_.CloseWindow(WindowId::AddExt); }

void AddExtController::Select(int index) {
    if (view_ != nullptr) view_->SelectItem(index);
    ListClicked(index);
}

}  // namespace rondeka
