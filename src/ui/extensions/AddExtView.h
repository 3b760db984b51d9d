#pragma once
// The extra extensions dialog as its controller sees it: the list of extensions, the text box
// for a new one and the add and delete buttons. The list's items are the controller's; the
// view shows them and reports the user's clicks and typing. The Qt dialog implements this;
// tests use a double.

#include <string>
#include <vector>

namespace rondeka {

class AddExtView {
public:
    virtual ~AddExtView() = default;

    virtual void ShowItems(const std::vector<std::string>& items) = 0;
    // Selects the item at index; -1 selects none.
    virtual void SelectItem(int index) = 0;

    virtual std::string Text() const = 0;
    // Sets the text box; the view reports the change as the user's typing is reported.
    virtual void SetText(const std::string& text) = 0;
    virtual void FocusText() = 0;

    virtual void SetAddEnabled(bool enabled) = 0;
    virtual bool AddEnabled() const = 0;
    virtual void SetDeleteEnabled(bool enabled) = 0;
};

}  // namespace rondeka
