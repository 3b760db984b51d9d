#pragma once
// What the program asks of the main window beyond its frame: the toolbar's states and whether
// the window is in its normal state. The main window's controller answers; tests use a double.

namespace rondeka {

class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Enables and presses the playback buttons by the play list and the repeat mode.
    virtual void UpdateToolbarButtons() = 0;
    // Shows (and enables) or hides (and disables) the playback buttons.
    virtual void ShowPlaybackButtons(bool show) = 0;
    // Single changes by button key (see core/windows/ToolbarKeys.h).
    virtual void SetToolButtonEnabled(const char* key, bool enabled) = 0;
    virtual void SetToolButtonValue(const char* key, int value) = 0;
    // Shows or hides the button at a 1-based index (separators have no key).
    virtual void SetToolButtonVisible(int index, bool visible) = 0;

    // Neither minimised nor maximised (nor full screen).
    virtual bool IsNormal() const = 0;
    virtual void SetNormal() = 0;
};

}  // namespace rondeka
