#pragma once
// The user interface of the running program: the logic's touches of the windows, carried out
// on the Qt windows. Windows that the program does not have yet are treated as never open.

#include <QPointer>
#include <vector>

#include "core/UserInterface.h"
#include "ui/MainWindow.h"
#include "ui/SearchProgressDialog.h"
#include "ui/ToolbarModel.h"

namespace rondeka {

struct AppState;

class QtUserInterface : public UserInterface {
public:
    QtUserInterface(AppState& state, ToolbarModel& toolbar);

    // The main window, once it is made; until then messages have no parent.
    void SetMainWindow(MainWindow* window);
    // The program is ending: message boxes that are open close with their default answer,
    // and no new one is shown.
    void EndMessages();

    MessageAnswer ShowMessage(const MessageRequest& request) override;
    void ProcessPendingEvents() override;
    void EndProgram() override;

    void ShowWindow(WindowId window) override;
    void HideWindow(WindowId window) override;
    void CloseWindow(WindowId window) override;
    bool IsWindowOpen(WindowId window) const override;
    std::vector<WindowId> OpenWindows() const override;
    void SetWindowEnabled(WindowId window, bool enabled) override;
    void SetWindowTopmost(WindowId window, bool on) override;
    TwipsRect WindowRect(WindowId window) const override;
    void SetWindowSize(WindowId window, double widthTwips, double heightTwips) override;
    void MoveWindow(WindowId window, double leftTwips, double topTwips) override;
    bool IsMainWindowNormal() const override;
    void SetMainWindowNormal() override;
    void SetMainTitle(const std::string& title) override;
    TwipsSize ScreenSize() const override;

    void UpdateToolbarButtons() override;
    void ShowPlaybackButtons(bool show) override;
    void SetToolButtonEnabled(const char* key, bool enabled) override;
    void SetToolButtonValue(const char* key, int value) override;

    void SetSearchFolder(const std::string& folder) override;
    void SetSearchProgress(int value) override;
    void SetSearchTitle(const std::string& title) override;
    void SelectPlayListLine(int line) override;

private:
    QWidget* Window(WindowId window) const;
    void Loaded(WindowId window);
    void Unloaded(WindowId window);
    void SyncToolbar();

    AppState& state_;
    ToolbarModel& toolbar_;
    QPointer<MainWindow> main_;
    QPointer<SearchProgressDialog> seek_;
    std::vector<WindowId> loadOrder_;
    bool messagesEnded_ = false;
};

}  // namespace rondeka
