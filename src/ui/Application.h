#pragma once
// The running program: the state store, the windows, the media component and the logic wired
// together, started in the order of the start-up steps.

#include <memory>
#include <string>

#include "core/AppState.h"
#include "core/InstanceLock.h"
#include "core/Lifecycle.h"
#include "core/SettingsFile.h"
#include "ui/MainWindow.h"
#include "ui/QtUserInterface.h"
#include "ui/ToolbarModel.h"

namespace rondeka {

class MainController;
class MprisService;
class MpvMediaComponent;
class PlaybackController;
class UnixSignals;

class Application : public MainWindowHandlers {
public:
    // settingsPath: the settings file (normally beside the program file).
    explicit Application(std::string settingsPath);
    ~Application() override;

    // Runs the start-up steps, shows the main window and the event loop until the program
    // ends; commandLine is the first argument, whole. Returns the exit code.
    int Run(const std::string& commandLine);

    MainWindow* Window() const { return window_.get(); }
    const AppState& State() const { return state_; }

    void ButtonClick(const std::string& key) override;
    void Activated() override;
    void Resized() override;
    void CloseRequested() override;
    void Closed() override;
    // Drops on the main window (ui/drop).
    bool CanDrop(const std::vector<std::string>& paths) override;
    void Dropped(const std::string& path) override;

private:
    AppState state_;
    ToolbarModel toolbar_;
    QtUserInterface ui_;
    SettingsFile settingsFile_;
    Lifecycle lifecycle_;
    InstanceLock instanceLock_;
    std::unique_ptr<UnixSignals> signals_;
    std::unique_ptr<MainWindow> window_;
    MpvMediaComponent* media_ = nullptr;  // a child of the main window
    std::unique_ptr<PlaybackController> playback_;
    std::unique_ptr<MainController> controller_;
    std::unique_ptr<MprisService> mpris_;  // the desktop's media controls
};

}  // namespace rondeka
