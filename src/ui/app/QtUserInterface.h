#pragma once
// The services every window shares, carried out on the Qt windows: message boxes, letting
// events run, each window's frame through the window registry, and the main title. Each
// window's own operations are its controller's, which this hands out.

#include <QElapsedTimer>
#include <vector>

#include "core/windows/UserInterface.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {

struct AppState;
class SearchProgressController;

class QtUserInterface : public UserInterface {
public:
    QtUserInterface(AppState& state, WindowRegistry& windows);

    // The controllers of the windows, once they are made.
    void SetMainWindowPort(MainWindowPort* port) { mainWindow_ = port; }
    void SetSearchProgressController(SearchProgressController* controller) {
        searchProgress_ = controller;
    }
    void SetPlayListWindowPort(PlayListWindowPort* port) { playListWindow_ = port; }
    // The program is ending: message boxes that are open close with their default answer,
    // and no new one is shown.
    void EndMessages();

    MessageAnswer ShowMessage(const MessageRequest& request) override;
    void ProcessPendingEvents() override;
    void EndProgram() override;

    void ShowWindow(WindowId window) override;
    void LoadWindow(WindowId window) override;
    void HideWindow(WindowId window) override;
    void CloseWindow(WindowId window) override;
    bool IsWindowOpen(WindowId window) const override;
    std::vector<WindowId> OpenWindows() const override;
    void SetWindowEnabled(WindowId window, bool enabled) override;
    void SetWindowTopmost(WindowId window, bool on) override;
    TwipsRect WindowRect(WindowId window) const override;
    void SetWindowSize(WindowId window, double widthTwips, double heightTwips) override;
    void MoveWindow(WindowId window, double leftTwips, double topTwips) override;
    void SetMainTitle(const std::string& title) override;
    TwipsSize ScreenSize() const override;

    MainWindowPort& MainWindow() override;
    SearchProgressPort& SearchProgress() override;
    PlayListWindowPort& PlayListWindow() override;

private:
    AppState& state_;
    WindowRegistry& windows_;
    MainWindowPort* mainWindow_ = nullptr;
    SearchProgressController* searchProgress_ = nullptr;
    QElapsedTimer sinceProgressDrawn_;  // invalid until the first draw
    PlayListWindowPort* playListWindow_ = nullptr;
    bool messagesEnded_ = false;
};

}  // namespace rondeka
