/*
 * Keeps maxItemWidth_ as the widest line measured on the bound box and turns it into the box's
 * horizontal extent. Every operation does nothing until SetListBox has given a box.
 */
#include "ui/playlist/ListBoxHS.h"

#include <algorithm>

namespace rondeka {

void ListBoxHS::AddItem(const std::string& strItem, int16_t intIndex) {
    if (listBox_ == nullptr) return;
    if (intIndex == 0) {
        listBox_->AppendLines({strItem});
    } else {
        listBox_->InsertLine(intIndex, strItem);
    }
    maxItemWidth_ = std::max(maxItemWidth_, GetItemWidth(strItem));
    if (AlwaysRefresh) RefreshHSBar();
}

void ListBoxHS::AddItems(const std::vector<std::string>& lines) {
    if (listBox_ == nullptr) return;
    listBox_->AppendLines(lines);
    for (const std::string& line : lines)
        maxItemWidth_ = std::max(maxItemWidth_, GetItemWidth(line));
    if (AlwaysRefresh) RefreshHSBar();
}

void ListBoxHS::RemoveItem(int index) {
    if (listBox_ == nullptr || index < 0 || index >= listBox_->LineCount()) return;
    const std::string removed = listBox_->Line(index);
    listBox_->RemoveLine(index);
    // The test is >= because a removed line at least as wide as the kept maximum may have been the
    // widest, so every remaining line is measured again. A narrower removal leaves the maximum as
    // it is.
    if (GetItemWidth(removed) >= maxItemWidth_) {
        maxItemWidth_ = 0;
        for (int i = 0; i < listBox_->LineCount(); ++i) {
            maxItemWidth_ = std::max(maxItemWidth_, GetItemWidth(listBox_->Line(i)));
        }
    }
    if (AlwaysRefresh) RefreshHSBar();
}

void ListBoxHS::Clear() {
    if (listBox_ == nullptr) return;
    listBox_->ClearLines();
    maxItemWidth_ = 0;
    RefreshHSBar();
}

void ListBoxHS::RefreshHSBar() {
    if (listBox_ == nullptr) return;
    // A line exactly as wide as the box counts as fitting.
    listBox_->SetHorizontalExtent(listBox_->WidthInPixels() >= maxItemWidth_ ? 0 : maxItemWidth_);
}

}  // namespace rondeka
