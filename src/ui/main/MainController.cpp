/*
 * Carries out the main window's behaviour without widgets. Load runs the startup steps in a fixed
 * order through the user interface, the media component and the playback controller. ButtonClick
 * maps a toolbar key to a command, and the other handlers turn window events into calls on the
 * lifecycle and the shared state. The toolbar's state lives in toolbar_: each method here that
 * changes it then calls DrawToolbar, which hands the whole model to the view if one is attached.
 * The settings and open-folder commands are empty lambdas until they are set from outside.
 */
#include "ui/main/MainController.h"

#include <functional>
#include <utility>

#include "core/AppState.h"
#include "core/program/Lifecycle.h"
#include "core/text/UiText.h"
#include "core/windows/MainWindowLayout.h"
#include "core/windows/UserInterface.h"
#include "playback/MediaComponent.h"
#include "playback/PlaybackController.h"
#include "playlist/CommandLine.h"
#include "ui/drop/DropStart.h"
#include "ui/main/MainWindowView.h"

namespace rondeka {

namespace {
// Where the media component sits inside the main window, below the toolbar.
constexpr double kMediaLeft = 0;
}  // namespace

MainController::MainController(AppState& state, UserInterface& ui, MediaComponent& media,
                               PlaybackController& playback, Lifecycle& lifecycle)
    : state_(state), ui_(ui), media_(media), playback_(playback), lifecycle_(lifecycle) {}

void MainController::SetView(MainWindowView* view) {
    view_ = view;
    // Redrawing at once means a view attached late still shows every change made to the model
    // before it arrived.
    DrawToolbar();
}

void MainController::Load(const std::string& commandLine) {
    const Settings& settings = state_.settings;
    // The window is reached as every other part of the program reaches it.
    MainWindowPort& window = ui_.MainWindow();
    window.ShowPlaybackButtons(settings.ShowSaiseiControl);
    window.SetNormal();
    ui_.SetMainTitle(state_.AppName);
    media_.SetTop(main_window_layout::kMediaTop);
    media_.SetLeft(kMediaLeft);
    playback_.sizing().ApplyScreenSize(settings.screensize);
    media_.SetTimePanel(settings.showdisplay);
    media_.SetPositionBar(settings.showtracker);
    media_.SetSpareSwitch(false);
    ui_.SetWindowEnabled(WindowId::Main, true);
    window.UpdateToolbarButtons();
    // These steps come before the command-line start, so a play list it begins finds the panels,
    // screen size and play count already set.
    playback_.sequencer().SetPlayCount();
    // The toolbar's own two options (moving and floating) are switched off where it is made.
    StartFromCommandLine(commandLine, state_, ui_, playback_.sequencer());
    // Runs last, once the command line has had its chance to start something, so the window is
    // fitted to whatever is loaded then.
    playback_.sizing().FitWindowToVideo();
}

void MainController::ButtonClick(const std::string& key) {
    Sequencer& sequencer = playback_.sequencer();
    Transport& transport = playback_.transport();
    // Matched in this order, exactly, letter case counting.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {button::OpenDir, [this] { openFolder_(); }},
        {button::PreFile, [&] { sequencer.PlayPrevious(); }},
        {button::Replay, [&] { sequencer.ReplayClick(); }},
        {button::Pause, [&] { transport.PauseClick(); }},
        {button::NextFile, [&] { sequencer.PlayNext(); }},
        {button::Config, [this] { settingsCommand_(); }},
        {button::Exit, [this] { ExitCommand(); }},
        {button::hidari, [&] { transport.hidari(); }},
        {button::migi, [&] { transport.migi(); }},
        {button::Temae, [this] { TemaeClick(); }},
        {button::ShowList, [this] { ui_.ShowWindow(WindowId::FileListView); }},
    };
    // A linear search: the first matching key runs its command and returns, so at most one command
    // runs. A key that matches none falls through to the error message.
    for (const auto& [commandKey, command] : commands) {
        if (key == commandKey) {
            command();
            return;
        }
    }
    ui_.ShowMessage(OkMessage(UiText("MainController", "致命的エラー：ツールボタン")));
}

void MainController::Activated() {
    // Being activated only ever switches the mode on again; turning it off is left to TemaeClick.
    if (!state_.settings.WindowTemae) return;
    ui_.MainWindow().SetToolButtonValue(button::Temae, 1);
    ui_.SetWindowTopmost(WindowId::Main, true);
}

void MainController::Resized() { playback_.sizing().OnMainWindowResized(); }

void MainController::CloseRequested() {
    // A search that is still running would otherwise go on after the window has gone.
    state_.flags.SearchCancelled = true;
    lifecycle_.MainCloseRequested();
}

void MainController::Closed() { lifecycle_.SaveLastPlaySettings(); }

bool MainController::CanDrop(const std::vector<std::string>& paths) {
    return CanStartFromDrop(paths, AnyDialogOpen(ui_.OpenWindows()), state_);
}

void MainController::Dropped(const std::string& path) {
    // Asked again: the start comes after the drop, and a dialog may have opened meanwhile.
    if (!CanDrop({path})) return;
    StartFromDrop(path, state_, ui_, media_, playback_.sequencer());
}

void MainController::TemaeClick() {
    // The new mode is the inverse of the stored setting. For example, off gives on, so the window
    // is made topmost and the button value becomes 1. The setting is stored last, after the window
    // and the button follow it.
    const bool on = !state_.settings.WindowTemae;
    ui_.SetWindowTopmost(WindowId::Main, on);
    ui_.MainWindow().SetToolButtonValue(button::Temae, on ? 1 : 0);
    state_.settings.WindowTemae = on;
}

void MainController::ExitCommand() { CloseAllWindows(ui_, WindowId::Main); }

void MainController::UpdateToolbarButtons() {
    toolbar_.UpdateToolbarButtons(state_.playList, state_.settings.repeat);
    DrawToolbar();
}

void MainController::ShowPlaybackButtons(bool show) {
    toolbar_.ShowPlaybackButtons(show);
    DrawToolbar();
}

void MainController::SetToolButtonEnabled(const char* key, bool enabled) {
    toolbar_.ButtonByKey(key).Enabled = enabled;
    DrawToolbar();
}

void MainController::SetToolButtonValue(const char* key, int value) {
    toolbar_.ButtonByKey(key).Value = value;
    DrawToolbar();
}

void MainController::SetToolButtonVisible(int index, bool visible) {
    toolbar_.Button(index).Visible = visible;
    DrawToolbar();
}

// False while no view is attached, and SetNormal then does nothing.
bool MainController::IsNormal() const { return view_ != nullptr && view_->IsNormal(); }

void MainController::SetNormal() {
    if (view_ != nullptr) view_->SetNormal();
}

void MainController::DrawToolbar() {
    // With no view, changes are kept in the model only and reach the screen on the next SetView.
    if (view_ != nullptr) view_->DrawToolbar(toolbar_);
}

}  // namespace rondeka
