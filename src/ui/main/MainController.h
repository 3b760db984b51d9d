#pragma once
// The main window's controller, free of widgets: its load steps, the toolbar and its commands,
// the always-in-front mode, and what the window's resize, activation and close mean. The Qt
// main window forwards its events here and draws what the controller tells its view.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/windows/MainWindowPort.h"
#include "ui/main/MainWindowView.h"
#include "ui/main/ToolbarModel.h"

namespace rondeka {

struct AppState;
class Lifecycle;
class MediaComponent;
class PlaybackController;
class UserInterface;

class MainController : public MainWindowPort, public MainWindowHandlers {
public:
    MainController(AppState& state, UserInterface& ui, MediaComponent& media,
                   PlaybackController& playback, Lifecycle& lifecycle);

    // The window that shows the toolbar; null until it is made (the toolbar's rules still
    // apply to the model meanwhile).
    void SetView(MainWindowView* view) override;
    void ViewGone(const MainWindowView* view) override {
        if (view_ == view) SetView(nullptr);
    }
    const ToolbarModel& Toolbar() const { return toolbar_; }
    // What the Config button runs: the settings dialog's command, which lives with that dialog.
    void SetSettingsCommand(std::function<void()> command) {
        settingsCommand_ = std::move(command);
    }

    // What the OpenDir button runs: the folder dialog's open-folder command.
    void SetOpenFolderCommand(std::function<void()> command) { openFolder_ = std::move(command); }

    // The main window's load steps, in their order; commandLine is the program's first
    // argument, whole, which may start a play list.
    void Load(const std::string& commandLine);

    // A toolbar button was clicked: runs the command of its key. An unknown key is an
    // internal fault, told as "致命的エラー：ツールボタン".
    void ButtonClick(const std::string& key) override;
    // The main window became the active window: re-applies the always-in-front mode.
    void Activated() override;
    // The user resized the main window.
    void Resized() override;
    // The main window was asked to close, whatever asked: every setting is written and every
    // other window closed. Then, as it closes, Closed writes the last-play keys.
    void CloseRequested() override;
    void Closed() override;
    // One folder or one playable file dropped on the window starts as the command line does,
    // while no dialog is open.
    bool CanDrop(const std::vector<std::string>& paths) override;
    void Dropped(const std::string& path) override;

    // Toggles the always-in-front mode of the main window.
    void TemaeClick();
    // The Exit button: every other window closes, then the main window.
    void ExitCommand();

    // MainWindowPort
    void UpdateToolbarButtons() override;
    void ShowPlaybackButtons(bool show) override;
    void SetToolButtonEnabled(const char* key, bool enabled) override;
    void SetToolButtonValue(const char* key, int value) override;
    void SetToolButtonVisible(int index, bool visible) override;
    bool IsNormal() const override;
    void SetNormal() override;

private:
    void DrawToolbar();

    AppState& state_;
    UserInterface& ui_;
    MediaComponent& media_;
    PlaybackController& playback_;
    Lifecycle& lifecycle_;
    ToolbarModel toolbar_;
    MainWindowView* view_ = nullptr;
    std::function<void()> settingsCommand_ = [] {};
    std::function<void()> openFolder_ = [] {};
};

}  // namespace rondeka
