#pragma once
// The running program: the state store, the windows, the media component and the logic wired
// together, started in the order of the start-up steps.

#include <memory>
#include <string>

#include "core/AppState.h"
#include "core/program/InstanceLock.h"
#include "core/program/Lifecycle.h"
#include "core/settings/SettingsFile.h"
#include "ui/app/QtUserInterface.h"
#include "ui/extensions/AddExtController.h"
#include "ui/folder/FolderDialogController.h"
#include "ui/folder/QtVolumeSource.h"
#include "ui/main/MainWindow.h"
#include "ui/search/SearchProgressController.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {

class ConfigController;
class FileListController;
class MainController;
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

    // The main window once the start-up steps have made it, else null.
    MainWindow* Window() const;
    const AppState& State() const { return state_; }

private:
    // The main window, its media component and everything that lives exactly as long as they
    // do, made together after the start-up steps.
    struct MainWindowParts;

    // Makes the main window's parts, then the factories of the windows that need them.
    void MakeMainWindow();
    void RegisterWindowFactories();
    // The window has closed: the program ends.
    void MainWindowClosed();

    AppState state_;
    WindowRegistry windows_;
    QtUserInterface ui_;
    SettingsFile settingsFile_;
    Lifecycle lifecycle_;
    InstanceLock instanceLock_;
    SearchProgressController searchProgress_;
    AddExtController addExt_;
    QtVolumeSource volumes_;
    std::unique_ptr<UnixSignals> signals_;
    std::unique_ptr<MainWindowParts> main_;
};

}  // namespace rondeka
