#pragma once
// A list box with a horizontal scroll bar exactly when its widest line does not fit: every line
// added through this object is measured, the largest width is kept, and the box's horizontal
// extent follows it. Lines changed on the box directly, not through this object, are not seen.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/playlist/ListBoxControl.h"

namespace rondeka {

class ListBoxHS {
public:
    // Binds the object to a list box (which outlives it); nothing is measured.
    void SetListBox(ListBoxControl* target) { listBox_ = target; }
    ListBoxControl* ListBox() const { return listBox_; }

    // While true, AddItem and RemoveItem end by refreshing the scroll bar.
    bool AlwaysRefresh = true;
    // The widest line measured so far, pixels. It shrinks only when the widest line is
    // removed or the list is cleared.
    int32_t MaxItemWidth() const { return maxItemWidth_; }

    // Appends strItem when intIndex is 0 (so nothing can be put at the top this way), else
    // inserts it at intIndex.
    void AddItem(const std::string& strItem, int16_t intIndex = 0);
    // AddItem(line, 0) for each line, with one scroll bar refresh at the end.
    void AddItems(const std::vector<std::string>& lines);
    // Removes a line (from 0); removing a widest line measures every remaining line again.
    void RemoveItem(int index);
    // Empties the list box and refreshes the scroll bar, whatever AlwaysRefresh says.
    void Clear();
    // A horizontal extent of MaxItemWidth when that is wider than the whole box, else 0.
    void RefreshHSBar();

private:
    int32_t GetItemWidth(const std::string& text) const { return listBox_->MeasureLine(text); }

    ListBoxControl* listBox_ = nullptr;
    int32_t maxItemWidth_ = 0;
};

}  // namespace rondeka
