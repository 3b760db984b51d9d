#pragma once
// The running program: the state store, the windows, the media component and the logic wired
// together, started in the order of the start-up steps.

#include <memory>
#include <string>

#include "core/AppState.h"
#include "core/InstanceLock.h"
#include "core/Lifecycle.h"
#include "core/SettingsFile.h"
#include "ui/AddExtController.h"
#include "ui/FolderDialogController.h"
#include "ui/MainWindow.h"
#include "ui/QtUserInterface.h"
#include "ui/QtVolumeSource.h"
#include "ui/SearchProgressController.h"
#include "ui/WindowRegistry.h"

namespace rondeka {

class ConfigController;
class FileListController;
class MainController;
class MpvMediaComponent;
class MprisService;
class PlaybackController;
class UnixSignals;

class Application {
public:
    // settingsPath: the settings file (normally beside the program file).
    explicit Application(std::string settingsPath);
    ~Application();

    // Runs the start-up steps, shows the main window and the event loop until the program
    // ends; commandLine is the first argument, whole. Returns the exit code.
    int Run(const std::string& commandLine);

    MainWindow* Window() const { return window_.get(); }
    const AppState& State() const { return state_; }

private:
    // The main window with its media component and controller, after the start-up steps.
    void MakeMainWindow();
    // The window has closed: the program ends.
    void MainWindowClosed();

    AppState state_;
    WindowRegistry windows_;
    QtUserInterface ui_;
    SettingsFile settingsFile_;
    Lifecycle lifecycle_;
    InstanceLock instanceLock_;
    SearchProgressController searchProgress_;
    std::unique_ptr<UnixSignals> signals_;
    std::unique_ptr<PlaybackController> playback_;
    std::unique_ptr<MainController> controller_;
    // The settings dialog's controller, made with the main window; the extensions dialog's.
    std::unique_ptr<ConfigController> config_;
    AddExtController addExt_;
    QtVolumeSource volumes_;
    std::unique_ptr<FolderDialogController> folderDialog_;
    // Outlives its window, which is a child of window_.
    std::unique_ptr<FileListController> fileList_;
    std::unique_ptr<MainWindow> window_;  // owns the media component
    std::unique_ptr<MprisService> mpris_;  // the desktop's media controls
};

}  // namespace rondeka
