#include "ui/app/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <optional>

#include "playback/PlaybackController.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "ui/app/ExitAtListEnd.h"
#include "ui/app/TerminalLog.h"
#include "ui/app/UnixSignals.h"
#include "ui/extensions/AddExtDialog.h"
#include "ui/folder/FolderDialog.h"
#include "ui/main/MainController.h"
#include "ui/mpris/MprisService.h"
#include "ui/playlist/FileListController.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/settings/ConfigController.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {

namespace {

// The media component's outputs. RONDEKA_AUDIO_OUTPUT names an mpv audio output (the tests
// use "null" so that a machine without sound plays the same); RONDEKA_LOG=1 prints mpv's log.
MpvOptions MediaOptions() {
    MpvOptions options;
    options.logLevel = MpvLogLevel();
    if (const char* ao = std::getenv("RONDEKA_AUDIO_OUTPUT"); ao != nullptr && *ao != '\0') {
        options.audioOutput = ao;
    }
    return options;
}

}  // namespace

struct Application::MainWindowParts {
    MainWindowParts(Application& app, std::unique_ptr<MpvMediaComponent> media)
        : component(*media),
          playback(app.state_, component, app.ui_),
          controller(app.state_, app.ui_, component, playback, app.lifecycle_),
          config(app.state_, app.ui_, component, playback, app.settingsFile_, app.lifecycle_),
          folderDialog(app.state_, app.ui_, component, playback, app.volumes_),
          fileList(app.state_, app.ui_, playback),
          window(std::in_place, controller.Toolbar(), controller, app.windows_) {
        window->SetMediaWidget(media.release());  // the window owns the component from here on
    }

    // Made in this order, each needing the ones before; gone in the reverse order, so that the
    // windows still loaded go with the main window (and its media component) and let go of
    // their controllers, which outlive them. The listeners of the component's events (the
    // playback logic, MPRIS) may go before it or after it.
    MpvMediaComponent& component;
    PlaybackController playback;
    MainController controller;
    ConfigController config;
    FolderDialogController folderDialog;
    FileListController fileList;
    std::optional<MainWindow> window;
    std::unique_ptr<MprisService> mpris;  // made once the window is registered
};

Application::Application(std::string settingsPath)
    : ui_(state_, windows_),
      settingsFile_(std::move(settingsPath)),
      lifecycle_(state_, ui_, settingsFile_),
      searchProgress_(state_, ui_),
      addExt_(state_, ui_) {
    ui_.SetSearchProgressController(&searchProgress_);
}

Application::~Application() {
    if (!main_) return;
    ui_.SetMainWindowPort(nullptr);
    ui_.SetPlayListWindowPort(nullptr);
    main_.reset();
}

MainWindow* Application::Window() const { return main_ ? &*main_->window : nullptr; }

void Application::MakeMainWindow() {
    main_ = std::make_unique<MainWindowParts>(*this,
                                              std::make_unique<MpvMediaComponent>(MediaOptions()));
    MainWindowParts& parts = *main_;
    ui_.SetMainWindowPort(&parts.controller);
    ui_.SetPlayListWindowPort(&parts.fileList);
    parts.controller.SetSettingsCommand([&parts] { parts.config.SettingsCommand(); });
    parts.controller.SetOpenFolderCommand([&parts] { parts.folderDialog.OpenDirButtonClick(); });
    RegisterWindowFactories();

    MainWindow& window = *parts.window;
    // For measuring how fast the program starts: RONDEKA_EXIT_AT_FIRST_FRAME=1 ends the process
    // the moment the first video frame is on the screen. Off unless set.
    if (std::getenv("RONDEKA_EXIT_AT_FIRST_FRAME") != nullptr) {
        QObject::connect(&parts.component, &MpvMediaComponent::PictureShown, [] { std::_Exit(0); });
    }
    windows_.Add(WindowId::Main, &window);
    QObject::connect(&window, &MainWindow::ClosedWindow, &window, [this] { MainWindowClosed(); });
    // Media keys and the desktop's media controls: they listen to the component's events beside
    // the playback logic, and click the toolbar's buttons through the controller.
    parts.mpris = std::make_unique<MprisService>(state_, parts.component, window, parts.controller);
    ExitAtListEnd::InstallIfAsked([this] { ui_.CloseWindow(WindowId::Main); });
    // The session manager's quit request closes the main window like its close box.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [this] { ui_.CloseWindow(WindowId::Main); });
}

void Application::RegisterWindowFactories() {
    // Every dialog is owned by the main window; the extensions dialog too, so that it may
    // outlive the settings dialog it opens beside.
    MainWindowParts& parts = *main_;
    MainWindow* window = &*parts.window;
    windows_.SetFactory(WindowId::Seek, [this, window] {
        return new SearchProgressDialog(window, searchProgress_, windows_);
    });
    windows_.SetFactory(WindowId::Config, [this, window, &parts] {
        return new ConfigDialog(window, parts.config, windows_);
    });
    windows_.SetFactory(WindowId::AddExt, [this, window] {
        return new AddExtDialog(window, windows_.Find(WindowId::Config), addExt_, windows_);
    });
    windows_.SetFactory(WindowId::DirSel, [this, window, &parts] {
        return new FolderDialog(window, parts.folderDialog, windows_);
    });
    windows_.SetFactory(WindowId::FileListView, [this, window, &parts] {
        return new FileListWindow(window, parts.fileList, windows_);
    });
}

int Application::Run(const std::string& commandLine) {
    signals_ = std::make_unique<UnixSignals>([this] {
        if (main_) {
            ui_.CloseWindow(WindowId::Main);
        } else {
            ui_.EndProgram();  // nothing has been loaded that could be lost
        }
    });
    const Lifecycle::StartOutcome outcome =
        lifecycle_.RunStartUpSteps(instanceLock_.OtherCopyRunning());
    if (outcome == Lifecycle::StartOutcome::Ended) return 0;

    MakeMainWindow();
    MainWindow& window = *main_->window;
    // The stored place is given before the load steps rather than after them: the window is
    // not shown until after both, and a request to end that arrives while loading lets events
    // run (a search, a message box) then writes back that place, not an unplaced window's.
    if (outcome == Lifecycle::StartOutcome::WithSettings) lifecycle_.PlaceMainWindow();
    main_->controller.Load(commandLine);
    // After such a request the window has closed and saved everything: nothing is left to show.
    if (window.IsClosing()) return 0;
    // Windows closed while loading (the progress dialog of a search from the command line) are
    // deleted now. Closed from inside an event before the event loop ran, their deletion would
    // otherwise wait for the end of the program, and screen readers would still list them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

void Application::MainWindowClosed() {
    // The main window may close while a message box waits for an answer (a request to end
    // from outside), even before the event loop runs: that box is done, and the program ends.
    ui_.EndMessages();
    QCoreApplication::quit();
}

}  // namespace rondeka
