#pragma once
// The main window as its controller sees it: what it can draw and what it reads back. The
// window's frame (place, size, enabling, order) is reached through the shared UserInterface.
// The Qt main window implements this; tests use a double.

#include <string>
#include <vector>

namespace rondeka {

class MainWindowView;
class ToolbarModel;

// What the main window's events mean: its controller answers them.
class MainWindowHandlers {
public:
    virtual ~MainWindowHandlers() = default;
    // The window to draw on from now on; ViewGone lets go of view while it is the one set.
    virtual void SetView(MainWindowView* view) = 0;
    virtual void ViewGone(const MainWindowView* view) = 0;
    virtual void ButtonClick(const std::string& key) = 0;
    virtual void Activated() = 0;
    virtual void Resized() = 0;
    // Runs when the window is asked to close, whatever asked; then, as it closes, Closed.
    virtual void CloseRequested() = 0;
    virtual void Closed() = 0;
    // Drops: whether these dragged paths would be taken (native file names; an empty one is
    // something that is not a local file), and the one path dropped.
    virtual bool CanDrop(const std::vector<std::string>& paths) = 0;
    virtual void Dropped(const std::string& path) = 0;
};

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Draws every toolbar button as the model holds it.
    virtual void DrawToolbar(const ToolbarModel& toolbar) = 0;
    // Neither minimised nor maximised nor full screen.
    virtual bool IsNormal() const = 0;
    // Leaves the minimised or maximised state (a window not yet shown opens normal).
    virtual void SetNormal() = 0;
};

}  // namespace rondeka
