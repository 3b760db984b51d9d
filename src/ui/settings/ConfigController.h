#pragma once
// The settings dialog's controller: the Config button's command, filling the dialog from the
// settings, the handlers of its buttons, and applying it: every control taken into the
// settings, applied to the running program and written to the settings file. The controller
// lives for the whole run; the Qt dialog attaches itself as the view while it is loaded.

#include <string>

#include "core/text/UiText.h"

namespace rondeka {

struct AppState;
class ConfigView;
class Lifecycle;
class MediaComponent;
class PlaybackController;
class SettingsFile;
class UserInterface;

// Shown when the dialog's tab control cannot be read; the dialog opens all the same.
inline constexpr const char* kTabControlMissingMessage =
    UiTextMark("ConfigDialog",
               "必要なランタイム　Windows Common Control5.0　(comctl32.ocx) "
               "が正しくインストールされていない可能性があります。");

class ConfigController {
public:
    ConfigController(AppState& state, UserInterface& ui, MediaComponent& media,
                     PlaybackController& playback, SettingsFile& file, Lifecycle& lifecycle);

    // The dialog was loaded (the select-all button starts afresh) or, with null, has gone.
    void SetView(ConfigView* view);
    // A dialog is deleted: it stops being the view if it still is (a closed dialog is deleted
    // later, when a new one may have been loaded already).
    void ViewGone(const ConfigView* view) {
        if (view_ == view) view_ = nullptr;
    }

    // The Config button: pauses a running file for as long as the dialog is open, then fills
    // the dialog from the settings and shows it, modeless. Pressed again while the dialog is
    // open, it reloads every control and records the pause anew.
    void SettingsCommand();
    // True when the dialog's tab control can be read; loads the dialog first.
    bool TabControlAvailable();
    // Sets every control from the settings and shows the dialog (or brings it forward). Each
    // step is tried by itself: a value with no control to show it leaves the control as it is.
    void OpenSettingsDialog();
    // Takes every control into the settings, applies them, writes the settings file and
    // refreshes the toolbar.
    void ApplySettingsDialog();

    // The playback-controls box acts at once: the separator before the playback buttons and
    // the setting follow it; the buttons themselves follow at the next apply.
    void SaiseiControlClicked();
    // Opens the extra extensions dialog; the user extensions box's tooltip shows the list as
    // it was before this editing.
    void AddExtClicked();
    // Checks the fourteen media type boxes, or clears them, by turns.
    void SelectAllClicked();
    void OkClicked();
    void ApplyClicked();  // 適用: applies and stays open
    void CancelClicked();
    // Every close, whatever closes it: the place and tab are remembered, and a file that the
    // Config button paused plays on.
    void Closing();

    // The select-all button's caption for the state its next click gives.
    static std::string SelectAllCaption(bool checksNext);

private:
    // After an apply by OK or 適用: the main window's caption and size.
    void RefitMainWindow();
    void RememberSettingsDialogPlace();

    AppState& state_;
    UserInterface& ui_;
    MediaComponent& media_;
    PlaybackController& playback_;
    SettingsFile& file_;
    Lifecycle& lifecycle_;
    ConfigView* view_ = nullptr;
    bool SelectAllNext = true;
};

}  // namespace rondeka
