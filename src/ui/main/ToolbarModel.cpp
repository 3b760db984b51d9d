/*
 * Builds the sixteen toolbar buttons in a fixed order and applies the rules that enable, press,
 * show and hide them, reaching each button by key or by 1-based index. UpdateToolbarButtons works
 * from the play list's entry count, its 1-based current index and the repeat mode.
 * ShowPlaybackButtons names buttons by fixed index, so it depends on the order the constructor
 * lays them out in. An unknown key or an index outside 1 to 16 throws std::out_of_range.
 */
#include "ui/main/ToolbarModel.h"

#include <stdexcept>
#include <utility>

#include "core/PlayList.h"
#include "core/SettingModes.h"
#include "core/ToolbarKeys.h"
#include "core/UiText.h"
#include "ui/main/ToolbarImages.h"

namespace rondeka {

namespace {

// A separator keeps an empty key and image 0, so key lookups never land on it.
ToolButton MakeSeparator() {
    ToolButton b;
    b.Separator = true;
    return b;
}

ToolButton MakeButton(const char* key, std::string tip, int image) {
    ToolButton b;
    b.Key = key;
    b.ToolTipText = std::move(tip);
    b.Image = image;
    return b;
}

// The only buttons made this way are Pause, Temae and ShowList.
ToolButton MakeToggle(const char* key, std::string tip, int image) {
    ToolButton b = MakeButton(key, std::move(tip), image);
    b.Toggle = true;
    return b;
}

}  // namespace

// The position in this list is the button's 1-based index: 1 separator, 2 OpenDir, 3 separator, 4
// PreFile, 5 hidari, 6 migi, 7 NextFile, 8 separator, 9 Replay, 10 Pause, 11 separator, 12 Temae,
// 13 ShowList, 14 Config, 15 separator, 16 Exit. Reordering it changes what ShowPlaybackButtons
// shows and hides.
ToolbarModel::ToolbarModel()
    : buttons_{
          MakeSeparator(),
          MakeButton(button::OpenDir, UiText("ToolbarModel", "ここからはじめます(再生リスト作成)"),
                     kImageOpenFolder),
          MakeSeparator(),
          MakeButton(button::PreFile, UiText("ToolbarModel", "前へ(\"PageUp\"または\"-\")"),
                     kImagePreviousFile),
          MakeButton(button::hidari, UiText("ToolbarModel", "巻戻し(\"SHIFT\")"), kImageRewind),
          MakeButton(button::migi, UiText("ToolbarModel", "早送り(\"CTRL\")"), kImageFastForward),
          MakeButton(button::NextFile, UiText("ToolbarModel", "次へ(\"PageDown\"または\"+\")"),
                     kImageNextFile),
          MakeSeparator(),
          MakeButton(button::Replay, UiText("ToolbarModel", "リプレイ(\"BackSpace\")"),
                     kImageReplay),
          MakeToggle(button::Pause, UiText("ToolbarModel", "ポーズ"), kImagePause),
          MakeSeparator(),
          MakeToggle(button::Temae, UiText("ToolbarModel", "常に手前に表示"), kImageAlwaysInFront),
          MakeToggle(button::ShowList, UiText("ToolbarModel", "再生リストを表示"), kImagePlayList),
          MakeButton(button::Config, UiText("ToolbarModel", "設定"), kImageSettings),
          MakeSeparator(),
          MakeButton(button::Exit, UiText("ToolbarModel", "終了"), kImageExit),
      } {}

// A linear search that returns the first non-separator button whose key matches.
ToolButton& ToolbarModel::ButtonByKey(std::string_view key) {
    for (ToolButton& b : buttons_) {
        if (!b.Separator && b.Key == key) return b;
    }
    throw std::out_of_range("no toolbar button with this key");
}

const ToolButton& ToolbarModel::ButtonByKey(std::string_view key) const {
    // Shares the search with the non-const overload, which only reads the buttons.
    return const_cast<ToolbarModel*>(this)->ButtonByKey(key);
}

// CurrentIndex is 1-based. With three entries and index 3, PreFile is enabled and NextFile is
// disabled and unpressed, unless the repeat mode is kWholeList. In this branch the Pause button's
// Value is left as it is.
void ToolbarModel::UpdateToolbarButtons(const PlayList& list, int repeat) {
    if (list.PlayListCount > 0) {
        for (const char* key :
             {button::Replay, button::Pause, button::hidari, button::migi, button::ShowList}) {
            ButtonByKey(key).Enabled = true;
        }
        ButtonByKey(button::PreFile).Enabled = list.CurrentIndex > 1;
        ToolButton& next = ButtonByKey(button::NextFile);
        if (list.CurrentIndex < list.PlayListCount || repeat == repeat_mode::kWholeList) {
            next.Enabled = true;
        } else {
            next.Enabled = false;
            next.Value = 0;
        }
        return;
    }
    // An empty list disables every playback button and unpresses Pause and NextFile. OpenDir,
    // Temae, Config and Exit are not touched.
    ButtonByKey(button::PreFile).Enabled = false;
    ButtonByKey(button::Replay).Enabled = false;
    ButtonByKey(button::Pause).Value = 0;
    ButtonByKey(button::Pause).Enabled = false;
    ButtonByKey(button::NextFile).Enabled = false;
    ButtonByKey(button::NextFile).Value = 0;
    ButtonByKey(button::hidari).Enabled = false;
    ButtonByKey(button::migi).Enabled = false;
    ButtonByKey(button::ShowList).Enabled = false;
}

void ToolbarModel::ShowPlaybackButtons(bool show) {
    // Hiding leaves the separators, OpenDir, ShowList and Config usable, hides Exit with the
    // playback buttons, and leaves Temae as it is.
    if (show) {
        // This covers all sixteen indexes and enables each button, whatever the play list holds.
        // Calling UpdateToolbarButtons afterwards brings the playback buttons' enabling back in
        // line with the list.
        for (int index : {1, 3, 8, 11, 15, 14, 16, 5, 6, 7, 2, 10, 9, 4, 12, 13}) {
            SetButtonShown(index, true);
        }
        return;
    }
    for (int index : {1, 3, 8, 11, 15, 13, 14, 2}) SetButtonShown(index, true);
    for (int index : {16, 5, 6, 7, 10, 9, 4}) SetButtonShown(index, false);
}

void ToolbarModel::SetButtonShown(int index, bool flag) {
    ToolButton& b = Button(index);
    b.Visible = flag;
    // Hiding therefore always disables, and showing always enables.
    b.Enabled = flag;
}

}  // namespace rondeka
