#pragma once
// A window's tie to the window registry and to its controller, the same for every window. The
// window is its controller's view from Attach until it closes or is destroyed, and its close
// runs the same steps in the same order everywhere: the registry hears that the close starts
// (and answers whether the user asked for it), the window's own closing steps run, the window
// lets go of its controller, and the registry hears that it has closed. A close that arrives
// while one is under way only lets that one finish.

#include <QCloseEvent>
#include <functional>
#include <utility>

#include "ui/shared/WindowRegistry.h"

namespace rondeka {

// Controller: has SetView(View*) and ViewGone(const View*), which lets go of the view only
// while it is still the one attached.
template <typename Controller, typename View>
class WindowLink {
public:
    // closingSteps: what the window's close does before it lets go of its controller; it is
    // told whether the user closed the window (false: the program did).
    WindowLink(WindowRegistry& windows, WindowId id, Controller& controller, View& view,
               std::function<void(bool closedByUser)> closingSteps = {})
        : windows_(windows),
          id_(id),
          controller_(controller),
          view_(view),
          closingSteps_(std::move(closingSteps)) {}
    ~WindowLink() { controller_.ViewGone(&view_); }
    WindowLink(const WindowLink&) = delete;
    WindowLink& operator=(const WindowLink&) = delete;

    // Makes the window its controller's view; called once its controls exist.
    void Attach() { controller_.SetView(&view_); }

    // The window's closeEvent; answers whether this call closed it (false: a close was under
    // way already).
    bool Close(QCloseEvent& event) {
        event.accept();
        if (closing_) return false;
        closing_ = true;
        const bool closedByUser = windows_.BeginClose(id_);
        if (closingSteps_) closingSteps_(closedByUser);
        controller_.ViewGone(&view_);
        windows_.Closed(id_);
        return true;
    }
    // The window has begun to close (and stays so).
    bool IsClosing() const { return closing_; }

private:
    WindowRegistry& windows_;
    const WindowId id_;
    Controller& controller_;
    View& view_;
    const std::function<void(bool)> closingSteps_;
    bool closing_ = false;
};

}  // namespace rondeka
