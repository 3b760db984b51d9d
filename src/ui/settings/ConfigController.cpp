/*
 * Moves values between the settings in AppState and the settings dialog's controls.
 * SettingsCommand pauses playback and loads the dialog, whose view attaches through SetView;
 * OpenSettingsDialog then fills each control and shows the dialog. OK and 適用 run
 * ApplySettingsDialog, which reads the controls back, applies them to the media component, sizing,
 * sequencer and toolbar, and writes the settings file; RefitMainWindow follows. Any close runs
 * Closing, which keeps the dialog's place and tab and resumes playback. Most steps go through
 * TryStep one by one, so each is tried apart from the others.
 */
#include "ui/settings/ConfigController.h"

#include <cstdint>

#include "core/AppState.h"
#include "core/errors/TryStep.h"
#include "core/program/Lifecycle.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/WindowPlace.h"
#include "core/text/AsciiText.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"
#include "playback/PlaybackController.h"
#include "ui/settings/ConfigView.h"

namespace rondeka {

namespace {

// The toolbar's separator in front of the playback buttons, by its 1-based index.
constexpr int kPlaybackSeparator = 3;

// The check boxes bound one to one to a flag setting, in the order the dialog is filled from
// them. Applying the dialog takes each back into its own flag, which no other box touches.
struct Binding {
    ConfigCheck box;
    // A pointer to the bool member of Settings that the box shows; it is read and written as
    // s.*flag.
    bool Settings::*flag;
};
constexpr Binding kFlagBoxes[] = {
    {ConfigCheck::nijyukidouboushi, &Settings::nijyukidouboushi},
    {ConfigCheck::fullpath, &Settings::fullpath},
    {ConfigCheck::ShowVBErrMsg, &Settings::ShowVBErrMsg},
    {ConfigCheck::ShowSaiseiControl, &Settings::ShowSaiseiControl},
    {ConfigCheck::ShowEndMsg, &Settings::ShowEndMsg},
    {ConfigCheck::ShowFileListAuto, &Settings::ShowFileListAuto},
    {ConfigCheck::ShowFullPathFileNameAtFileList, &Settings::ShowFullPathFileNameAtFileList},
    {ConfigCheck::ShowRenbanAtFileList, &Settings::ShowRenbanAtFileList},
    {ConfigCheck::ShowFileSizeAtFileList, &Settings::ShowFileSizeAtFileList},
};

}  // namespace

ConfigController::ConfigController(AppState& state, UserInterface& ui, MediaComponent& media,
                                   PlaybackController& playback, SettingsFile& file,
                                   Lifecycle& lifecycle)
    : state_(state),
      ui_(ui),
      media_(media),
      playback_(playback),
      file_(file),
      lifecycle_(lifecycle) {}

std::string ConfigController::SelectAllCaption(bool checksNext) {
    return checksNext ? UiText("ConfigDialog", "全て選択") : UiText("ConfigDialog", "全て解除");
}

// With null, the select-all state is kept but unused; a new view always starts at checking all,
// with the caption to match.
void ConfigController::SetView(ConfigView* view) {
    view_ = view;
    if (view_ == nullptr) return;
    SelectAllNext = true;
    view_->SetSelectAllCaption(SelectAllCaption(true));
}

void ConfigController::SettingsCommand() {
    playback_.transport().PauseForSettings();
    // When loading gave no view, the message is shown and the rest still runs: every fill step is
    // skipped, while moving and showing the window are still tried.
    if (!TabControlAvailable()) {
        ui_.ShowMessage(
            OkMessage(UiText("ConfigDialog", kTabControlMissingMessage), MessageIcon::Error));
    }
    OpenSettingsDialog();
    if (state_.settings.WindowTemae) ui_.SetWindowTopmost(WindowId::Config, true);
}

bool ConfigController::TabControlAvailable() {
    ui_.LoadWindow(WindowId::Config);
    return view_ != nullptr;
}

void ConfigController::OpenSettingsDialog() {
    const Settings& s = state_.settings;
    // A step without a dialog to fill, or whose value has no control, is skipped.
    const auto fill = [this](auto&& step) {
        if (view_ != nullptr) TryStep(step);
    };
    // All three groups go to option 0 first, so a stored index with no button leaves option 0
    // chosen. For example, with repeat stored as 9 and fewer buttons than that, SelectOption below
    // returns false and option 0 stays.
    fill([&] {
        for (ConfigOptions group :
             {ConfigOptions::jyunjyo, ConfigOptions::repeat, ConfigOptions::screensize}) {
            view_->SelectOption(group, 0);
        }
    });
    // Not a fill step: the window is placed even when no view was loaded.
    TryStep([&] { ui_.MoveWindow(WindowId::Config, s.frmConfigx, s.frmConfigy); });
    fill([&] {
        for (int i = 0; i < MediaTypeCount; ++i) {
            view_->SetExtensionChecked(i, state_.mediaTypes[static_cast<size_t>(i)].Enabled);
        }
    });
    fill([&] { view_->SetChecked(ConfigCheck::kaifolder, s.kaifolder); });
    fill([&] { view_->SelectOption(ConfigOptions::screensize, s.screensize); });
    fill([&] { view_->SetCurrentTab(s.tabnumber); });
    fill([&] {
        view_->SetChecked(ConfigCheck::showdisplay, s.showdisplay);
        view_->SetChecked(ConfigCheck::showtracker, s.showtracker);
    });
    fill([&] {
        view_->SelectOption(ConfigOptions::jyunjyo, s.jyunjyo);
        view_->SelectOption(ConfigOptions::repeat, s.repeat);
    });
    fill([&] {
        for (const Binding& b : kFlagBoxes) view_->SetChecked(b.box, s.*b.flag);
    });
    // Done with or without a view. Apply takes this pending copy back, uppercased, so only OK or
    // 適用 turns it into the setting.
    state_.flags.PendingUsrOptExt = s.UsrOptExt;
    fill([&] { view_->SetExtensionChecked(kUserExtensionsBox, s.EnableUsrOptExt); });
    // Shown modeless; when it is shown already, only brought forward.
    ui_.ShowWindow(WindowId::Config);
}

void ConfigController::ApplySettingsDialog() {
    // Without a view nothing is read, stored or written.
    if (view_ == nullptr) return;
    Settings& s = state_.settings;
    s.UsrOptExt = ToUpperAscii(state_.flags.PendingUsrOptExt);
    s.EnableUsrOptExt = view_->ExtensionChecked(kUserExtensionsBox);
    StoreWindowPlace(ui_, WindowId::Config, s.frmConfigx, s.frmConfigy);
    // The setting already follows its check box, through the box's click.
    TryStep([&] { ui_.MainWindow().ShowPlaybackButtons(s.ShowSaiseiControl); });
    for (int i = 0; i < MediaTypeCount; ++i) {
        state_.mediaTypes[static_cast<size_t>(i)].Enabled = view_->ExtensionChecked(i);
    }
    // With no size selected the scan runs past the last option, and sizing says so.
    const int sizes = OptionCount(ConfigOptions::screensize);
    int size = 0;
    while (size < sizes && view_->SelectedOption(ConfigOptions::screensize) != size) ++size;
    if (size < sizes) s.screensize = static_cast<int16_t>(size);
    TryStep([&] { playback_.sizing().ApplyScreenSize(size); });
    s.kaifolder = view_->Checked(ConfigCheck::kaifolder);
    s.tabnumber = static_cast<int16_t>(view_->CurrentTab());
    // The component is touched only when either of its displays changes.
    const bool display = view_->Checked(ConfigCheck::showdisplay);
    const bool tracker = view_->Checked(ConfigCheck::showtracker);
    if (display != s.showdisplay || tracker != s.showtracker) {
        s.showdisplay = display;
        TryStep([&] {
            media_.SetTimePanel(display);
            media_.SetPositionBar(tracker);
        });
        s.showtracker = tracker;
    }
    // A negative result, meaning no option is checked, keeps the stored order; the same holds for
    // repeat below.
    if (const int order = view_->SelectedOption(ConfigOptions::jyunjyo); order >= 0) {
        s.jyunjyo = static_cast<int16_t>(order);
    }
    if (const int repeat = view_->SelectedOption(ConfigOptions::repeat); repeat >= 0) {
        s.repeat = static_cast<int16_t>(repeat);
    }
    TryStep([&] { playback_.sequencer().SetPlayCount(); });
    for (const Binding& b : kFlagBoxes) s.*b.flag = view_->Checked(b.box);
    // An empty list has no entry to name: the caption stays as it is.
    TryStep([&] { playback_.sequencer().RefreshPlayTitle(); });
    // Written after every setting above has been taken, together with the main window's current
    // rectangle.
    TryStep([&] {
        file_.WriteAllSettings(lifecycle_.Environment(), ui_.WindowRect(WindowId::Main), s,
                               state_.mediaTypes);
    });
    TryStep([&] { ui_.MainWindow().UpdateToolbarButtons(); });
}

void ConfigController::SaiseiControlClicked() {
    if (view_ == nullptr) return;
    const bool shown = view_->Checked(ConfigCheck::ShowSaiseiControl);
    // Only the separator before the playback buttons changes now; ApplySettingsDialog shows or
    // hides the buttons themselves.
    ui_.MainWindow().SetToolButtonVisible(kPlaybackSeparator, shown);
    state_.settings.ShowSaiseiControl = shown;
}

void ConfigController::AddExtClicked() {
    ui_.ShowWindow(WindowId::AddExt);
    if (state_.settings.WindowTemae) ui_.SetWindowTopmost(WindowId::AddExt, true);
    if (view_ != nullptr) view_->SetUserExtensionsTip(state_.flags.PendingUsrOptExt);
}

void ConfigController::SelectAllClicked() {
    if (view_ == nullptr) return;
    // Example: the first click after loading checks every box, turns SelectAllNext to false and
    // sets the caption 全て解除; the next click clears them all.
    for (int i = 0; i < MediaTypeCount; ++i) view_->SetExtensionChecked(i, SelectAllNext);
    SelectAllNext = !SelectAllNext;
    view_->SetSelectAllCaption(SelectAllCaption(SelectAllNext));
}

void ConfigController::OkClicked() {
    ApplySettingsDialog();
    // Applied first, while the view is still set.
    ui_.CloseWindow(WindowId::Config);
    RefitMainWindow();
}

void ConfigController::ApplyClicked() {
    ApplySettingsDialog();
    RefitMainWindow();
}

// No setting changes, but Closing still runs for this close: it keeps the place and tab and
// resumes playback.
void ConfigController::CancelClicked() { ui_.CloseWindow(WindowId::Config); }

void ConfigController::Closing() {
    RememberSettingsDialogPlace();
    playback_.transport().ResumeAfterSettings();
}

void ConfigController::RefitMainWindow() {
    // An empty play list has no entry to name, so the caption goes back to the program's name.
    if (state_.playList.PlayListCount <= 0) ui_.SetMainTitle(state_.AppName);
    VideoSizing& sizing = playback_.sizing();
    sizing.SetMainWindowWidth();
    sizing.FitWindowToVideo();
}

void ConfigController::RememberSettingsDialogPlace() {
    Settings& s = state_.settings;
    StoreWindowPlace(ui_, WindowId::Config, s.frmConfigx, s.frmConfigy);
    // The tab is kept even without OK or 適用; the place is stored whether or not a view is set.
    if (view_ != nullptr) s.tabnumber = static_cast<int16_t>(view_->CurrentTab());
}

}  // namespace rondeka
