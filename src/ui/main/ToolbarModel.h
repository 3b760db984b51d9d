#pragma once
// The main window's toolbar as data: its sixteen buttons in order, and the rules that show,
// enable and press them. The Qt toolbar draws whatever this model holds, so the rules are tested
// without a display.

#include <array>
#include <string>
#include <string_view>

namespace rondeka {

struct PlayList;

struct ToolButton {
    std::string Key;  // unique; empty for separators
    std::string ToolTipText;
    bool Separator = false;
    int Image = 0;  // 1-based picture index; 0 = none
    bool Visible = true;
    bool Enabled = true;
    int Value = 0;  // 0 unpressed, 1 pressed
    // The button holds a state, shown pressed while it lasts (pause, always in front, the play
    // list window): a toggle button rather than a plain one.
    bool Toggle = false;
};

class ToolbarModel {
public:
    static constexpr int kButtonCount = 16;

    ToolbarModel();

    // Buttons by 1-based index, as the toolbar numbers them.
    ToolButton& Button(int index) { return buttons_.at(index - 1); }
    const ToolButton& Button(int index) const { return buttons_.at(index - 1); }
    // The button with this key; throws std::out_of_range for an unknown key.
    ToolButton& ButtonByKey(std::string_view key);
    const ToolButton& ButtonByKey(std::string_view key) const;

    // Enables and presses the playback buttons from the play list and the repeat mode.
    void UpdateToolbarButtons(const PlayList& list, int repeat);
    // Shows (and enables) or hides (and disables) the playback buttons.
    void ShowPlaybackButtons(bool show);
    // Sets the button's Visible, then its Enabled, to flag.
    void SetButtonShown(int index, bool flag);

private:
    std::array<ToolButton, kButtonCount> buttons_;
};

}  // namespace rondeka
