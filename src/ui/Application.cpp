#include "ui/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>

#include "playback/PlaybackController.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "ui/AddExtDialog.h"
#include "ui/ConfigController.h"
#include "ui/ConfigDialog.h"
#include "ui/ExitAtListEnd.h"
#include "ui/FileListController.h"
#include "ui/FileListWindow.h"
#include "ui/FolderDialog.h"
#include "ui/MainController.h"
#include "ui/SearchProgressDialog.h"
#include "ui/TerminalLog.h"
#include "ui/UnixSignals.h"
#include "ui/mpris/MprisService.h"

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

Application::Application(std::string settingsPath)
    : ui_(state_, windows_),
      settingsFile_(std::move(settingsPath)),
      lifecycle_(state_, ui_, settingsFile_),
      searchProgress_(state_, ui_),
      addExt_(state_, ui_) {
    ui_.SetSearchProgressController(&searchProgress_);
    windows_.SetFactory(WindowId::Seek, [this] {
        return new SearchProgressDialog(window_.get(), searchProgress_, windows_);
    });
    windows_.SetFactory(WindowId::Config,
                        [this] { return new ConfigDialog(window_.get(), *config_, windows_); });
    // Owned by the main window, so that it may outlive the settings dialog it opens beside.
    windows_.SetFactory(WindowId::AddExt, [this] {
        return new AddExtDialog(window_.get(), windows_.Find(WindowId::Config), addExt_, windows_);
    });
    windows_.SetFactory(WindowId::DirSel, [this] {
        return new FolderDialog(window_.get(), *folderDialog_, windows_);
    });
    windows_.SetFactory(WindowId::FileListView,
                        [this] { return new FileListWindow(window_.get(), *fileList_, windows_); });
}

Application::~Application() {
    // The logic goes before the component it listens to; the window owns the component.
    mpris_.reset();
    ui_.SetMainWindowPort(nullptr);
    folderDialog_.reset();
    controller_.reset();
    playback_.reset();
    // The dialogs still loaded go with the window and let go of their controllers as they do.
    window_.reset();
    config_.reset();
}

void Application::MakeMainWindow() {
    auto media = std::make_unique<MpvMediaComponent>(MediaOptions());
    MpvMediaComponent& component = *media;  // the window owns it from SetMediaWidget on
    playback_ = std::make_unique<PlaybackController>(state_, component, ui_);
    controller_ = std::make_unique<MainController>(state_, ui_, component, *playback_, lifecycle_);
    ui_.SetMainWindowPort(controller_.get());
    config_ = std::make_unique<ConfigController>(state_, ui_, component, *playback_,
                                                 settingsFile_, lifecycle_);
    controller_->SetSettingsCommand([this] { config_->SettingsCommand(); });
    folderDialog_ =
        std::make_unique<FolderDialogController>(state_, ui_, component, *playback_, volumes_);
    controller_->SetOpenFolderCommand([this] { folderDialog_->OpenDirButtonClick(); });
    fileList_ = std::make_unique<FileListController>(state_, ui_, *playback_);
    ui_.SetPlayListWindowPort(fileList_.get());
    window_ = std::make_unique<MainWindow>(controller_->Toolbar(), *controller_);
    // For measuring how fast the program starts: RONDEKA_EXIT_AT_FIRST_FRAME=1 ends the process
    // the moment the first video frame is on the screen. Off unless set.
    if (std::getenv("RONDEKA_EXIT_AT_FIRST_FRAME") != nullptr) {
        QObject::connect(&component, &MpvMediaComponent::PictureShown, [] { std::_Exit(0); });
    }
    window_->SetMediaWidget(media.release());
    windows_.Add(WindowId::Main, window_.get());
    controller_->SetView(window_.get());
    QObject::connect(window_.get(), &MainWindow::ClosedWindow, window_.get(),
                     [this] { MainWindowClosed(); });
    // Media keys and the desktop's media controls: they hear the component's events before
    // the playback logic does, and click the toolbar's buttons through the controller.
    mpris_ =
        std::make_unique<MprisService>(state_, component, *playback_, *window_, *controller_);
    ExitAtListEnd::InstallIfAsked([this] { ui_.CloseWindow(WindowId::Main); });
    // The session manager's quit request closes the main window like its close box.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window_.get(),
                     [this] { ui_.CloseWindow(WindowId::Main); });
}

int Application::Run(const std::string& commandLine) {
    signals_ = std::make_unique<UnixSignals>([this] {
        if (window_) {
            ui_.CloseWindow(WindowId::Main);
        } else {
            ui_.EndProgram();  // nothing has been loaded that could be lost
        }
    });
    const Lifecycle::StartOutcome outcome =
        lifecycle_.RunStartUpSteps(instanceLock_.OtherCopyRunning());
    if (outcome == Lifecycle::StartOutcome::Ended) return 0;

    MakeMainWindow();
    // The stored place is given before the load steps rather than after them: the window is
    // not shown until after both, and a request to end that arrives while loading lets events
    // run (a search, a message box) then writes back that place, not an unplaced window's.
    if (outcome == Lifecycle::StartOutcome::WithSettings) lifecycle_.PlaceMainWindow();
    controller_->Load(commandLine);
    // After such a request the window has closed and saved everything: nothing is left to show.
    if (window_->IsClosing()) return 0;
    window_->show();
    window_->activateWindow();
    return QApplication::exec();
}

void Application::MainWindowClosed() {
    windows_.Closed(WindowId::Main);
    // The main window may close while a message box waits for an answer (a request to end
    // from outside), even before the event loop runs: that box is done, and the program ends.
    ui_.EndMessages();
    QCoreApplication::quit();
}

}  // namespace rondeka
