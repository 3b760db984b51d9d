/*
 * Holds the toolbar's sixteen entries, separators included, and sets their Enabled, Visible and
 * Value fields. It reads the play list's count and current index for Enabled and Value, and its
 * show or hide request for Visible. Buttons are found by key through ButtonByKey, or by index
 * through Button. SetButtonShown writes Visible and Enabled together, so showing the buttons
 * re-enables them whatever UpdateToolbarButtons set before.
 */
#include "ui/ToolbarModel.h"

#include <stdexcept>

#include "core/PlayList.h"

namespace rondeka {

namespace {

ToolButton MakeSeparator() {
    ToolButton b;
    b.Separator = true;
    return b;
}

ToolButton MakeButton(const char* key, const char* tip, int image) {
    ToolButton b;
    b.Key = key;
    b.ToolTipText = tip;
    b.Image = image;
    return b;
}

}  // namespace

ToolbarModel::ToolbarModel()
    : buttons_{
          MakeSeparator(),
          MakeButton("OpenDir", "ここからはじめます(再生リスト作成)", 1),
          MakeSeparator(),
          MakeButton("PreFile", "前へ(\"PageUp\"または\"-\")", 2),
          MakeButton("hidari", "巻戻し(\"SHIFT\")", 8),
          MakeButton("migi", "早送り(\"CTRL\")", 9),
          MakeButton("NextFile", "次へ(\"PageDown\"または\"+\")", 5),
          MakeSeparator(),
          MakeButton("Replay", "リプレイ(\"BackSpace\")", 10),
          MakeButton("Pause", "ポーズ", 4),
          MakeSeparator(),
          MakeButton("Temae", "常に手前に表示", 11),
          MakeButton("ShowList", "再生リストを表示", 12),
          MakeButton("Config", "設定", 6),
          MakeSeparator(),
          MakeButton("Exit", "終了", 7),
      } {}

ToolButton& ToolbarModel::ButtonByKey(std::string_view key) {
    for (ToolButton& b : buttons_) {
        // Separators are skipped, so no key lookup can return one.
        if (!b.Separator && b.Key == key) return b;
    }
    // An unknown key throws rather than returning a button, so a mistyped key fails at its first
    // use.
    throw std::out_of_range("no toolbar button with this key");
}

const ToolButton& ToolbarModel::ButtonByKey(std::string_view key) const {
    // Reuses the non-const search, which only reads the list.
    return const_cast<ToolbarModel*>(this)->ButtonByKey(key);
}

void ToolbarModel::UpdateToolbarButtons(const PlayList& list, int repeat) {
    if (list.PlayListCount > 0) {
        for (const char* key : {"Replay", "Pause", "hidari", "migi", "ShowList"}) {
            ButtonByKey(key).Enabled = true;
        }
        // For example, with three entries, index 1 disables PreFile and enables NextFile. Index 3
        // enables NextFile only when repeat is 2; otherwise it disables NextFile and zeroes its
        // Value.
        ButtonByKey("PreFile").Enabled = list.CurrentIndex > 1;
        ToolButton& next = ButtonByKey("NextFile");
        if (list.CurrentIndex < list.PlayListCount || repeat == 2) {
            next.Enabled = true;
        } else {
            next.Enabled = false;
            next.Value = 0;
        }
        return;
    }
    // With an empty list, every playback button is disabled, and Pause and NextFile also have
    // their Value reset to 0.
    ButtonByKey("PreFile").Enabled = false;
    ButtonByKey("Replay").Enabled = false;
    ButtonByKey("Pause").Value = 0;
    ButtonByKey("Pause").Enabled = false;
    ButtonByKey("NextFile").Enabled = false;
    ButtonByKey("NextFile").Value = 0;
    ButtonByKey("hidari").Enabled = false;
    ButtonByKey("migi").Enabled = false;
    ButtonByKey("ShowList").Enabled = false;
}

void ToolbarModel::ShowPlaybackButtons(bool show) {
    // Hiding leaves the separators, OpenDir, ShowList and Config usable, hides Exit with the
    // playback buttons, and leaves Temae as it is.
    if (show) {
        // Each index from 1 to 16 appears once, so every entry is made visible and enabled.
        for (int index : {1, 3, 8, 11, 15, 14, 16, 5, 6, 7, 2, 10, 9, 4, 12, 13}) {
            SetButtonShown(index, true);
        }
        return;
    }
    for (int index : {1, 3, 8, 11, 15, 13, 14, 2}) SetButtonShown(index, true);
    // Index 12 is in neither list, so hiding leaves it as it was.
    for (int index : {16, 5, 6, 7, 10, 9, 4}) SetButtonShown(index, false);
}

void ToolbarModel::SetButtonShown(int index, bool flag) {
    ToolButton& b = Button(index);
    b.Visible = flag;
    // A hidden entry is also disabled.
    b.Enabled = flag;
}

}  // namespace rondeka
