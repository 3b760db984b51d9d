#pragma once
// A user interface that shows nothing: it records every touch the logic makes and answers
// message boxes from a script. Each window's own operations go to that window's double.
// Shared by the display-free tests.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/windows/UserInterface.h"
#include "support/FakeMainWindow.h"
#include "support/FakePlayListWindow.h"
#include "support/FakeSearchProgress.h"

namespace rondeka::test {

class FakeUserInterface : public UserInterface {
public:
    // What was shown, in order.
    std::vector<MessageRequest> messages;
    // Answers for the next message boxes; when empty, the default button is the answer.
    std::deque<MessageAnswer> answers;
    // Runs at each ProcessPendingEvents (for example to cancel a search half way).
    std::function<void()> onProcessEvents;
    int processEventsCalls = 0;
    // Run as a window loads and as it closes (for example to attach and detach a view).
    std::function<void(WindowId)> onLoadWindow;
    std::function<void(WindowId)> onCloseWindow;
    bool programEnded = false;

    std::map<WindowId, bool> open;  // loaded: shown or hidden
    std::map<WindowId, bool> hidden;
    std::vector<WindowId> openOrder;  // open windows in the order they were loaded
    std::map<WindowId, bool> enabled;
    std::map<WindowId, bool> topmost;
    std::map<WindowId, TwipsRect> rects;
    std::vector<std::pair<std::string, WindowId>> windowCalls;  // "show", "hide", "close"
    std::vector<std::string> titles;
    TwipsSize screen{28800, 16200};  // 1920 x 1080 pixels at 96 dpi

    FakeMainWindow mainWindow;
    // When set, the main window's port is this one instead of mainWindow (the real controller).
    MainWindowPort* mainWindowPort = nullptr;
    FakeSearchProgress searchProgress;
    FakePlayListWindow playListWindow;
    // When set, the play list window's port is this one instead of playListWindow.
    PlayListWindowPort* playListWindowPort = nullptr;

    MessageAnswer ShowMessage(const MessageRequest& request) override {
        messages.push_back(request);
        if (answers.empty()) return request.defaultButton;
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ProcessPendingEvents() override {
        ++processEventsCalls;
        if (onProcessEvents) onProcessEvents();
    }
    void EndProgram() override { programEnded = true; }

    void ShowWindow(WindowId w) override {
        const bool loads = !IsWindowOpen(w);
        if (loads) openOrder.push_back(w);
        open[w] = true;
        hidden[w] = false;
        windowCalls.emplace_back("show", w);
        if (loads && onLoadWindow) onLoadWindow(w);
    }
    void LoadWindow(WindowId w) override {
        if (IsWindowOpen(w)) return;
        openOrder.push_back(w);
        open[w] = true;
        hidden[w] = true;
        windowCalls.emplace_back("load", w);
        if (onLoadWindow) onLoadWindow(w);
    }
    void HideWindow(WindowId w) override {
        hidden[w] = true;
        windowCalls.emplace_back("hide", w);
    }
    void CloseWindow(WindowId w) override {
        // The window's own closing steps run while it is still open, as on the real windows.
        if (onCloseWindow && IsWindowOpen(w)) onCloseWindow(w);
        std::erase(openOrder, w);
        open[w] = false;
        windowCalls.emplace_back("close", w);
    }
    bool IsWindowOpen(WindowId w) const override {
        auto it = open.find(w);
        return it != open.end() && it->second;
    }
    std::vector<WindowId> OpenWindows() const override { return openOrder; }
    void SetWindowEnabled(WindowId w, bool on) override {
        enabled[w] = on;
        if (w == WindowId::Main) Note("EnableMain");
    }
    void SetWindowTopmost(WindowId w, bool on) override { topmost[w] = on; }
    TwipsRect WindowRect(WindowId w) const override {
        auto it = rects.find(w);
        return it == rects.end() ? TwipsRect{} : it->second;
    }
    void SetWindowSize(WindowId w, double width, double height) override {
        rects[w].width = width;
        rects[w].height = height;
        Note("SetWindowSize");
    }
    void MoveWindow(WindowId w, double left, double top) override {
        rects[w].left = left;
        rects[w].top = top;
    }
    void SetMainTitle(const std::string& title) override {
        titles.push_back(title);
        Note("SetMainTitle");
    }
    TwipsSize ScreenSize() const override { return screen; }

    MainWindowPort& MainWindow() override {
        return mainWindowPort != nullptr ? *mainWindowPort : mainWindow;
    }
    SearchProgressPort& SearchProgress() override { return searchProgress; }
    PlayListWindowPort& PlayListWindow() override {
        return playListWindowPort != nullptr ? *playListWindowPort : playListWindow;
    }

    std::string LastTitle() const { return titles.empty() ? std::string() : titles.back(); }

    // When set, the main window's enabling, size and title are noted here in order, like the
    // requests of mainWindow (see FakeMediaComponent).
    std::vector<std::string>* journal = nullptr;

private:
    void Note(const char* call) {
        if (journal != nullptr) journal->push_back(call);
    }
};

}  // namespace rondeka::test
