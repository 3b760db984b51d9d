#pragma once
// The services that every window shares, through which the logic touches the windows: message
// boxes, letting events run, each window's frame (loading, showing, closing, enabling, place,
// order) and the main title. What one window does beyond that belongs to that window's own
// controller, reached through its port: MainWindowPort, SearchProgressPort, PlayListWindowPort.
// Each controller exists for the whole run; while its window is not loaded it shows nothing.
// The Qt side implements this; tests replace it with a double that records what was shown and
// scripts the user's answers. Texts are UTF-8 (file names in them are raw bytes and are shown
// with replacement characters where they are not valid UTF-8).

#include <string>
#include <utility>
#include <vector>

#include "core/windows/MainWindowPort.h"
#include "core/windows/PlayListWindowPort.h"
#include "core/windows/SearchProgressPort.h"
#include "core/windows/ToolbarKeys.h"
#include "core/windows/Twips.h"

namespace rondeka {

enum class WindowId { Main, DirSel, Seek, FileListView, Config, AddExt };

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;
    std::string title;  // empty: the program's name, AppName
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// A box with one OK button, titled with the program's name: most messages are such.
inline MessageRequest OkMessage(std::string text, MessageIcon icon = MessageIcon::None) {
    MessageRequest box;
    box.text = std::move(text);
    box.icon = icon;
    return box;
}

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box; answers the button the user chose.
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    // Lets the window system's pending events run (and so re-enter the logic).
    virtual void ProcessPendingEvents() = 0;
    // Ends the process at once: no window runs its closing steps, nothing is written.
    virtual void EndProgram() = 0;

    // Windows, each loaded on first use. Close runs the window's own closing steps.
    virtual void ShowWindow(WindowId window) = 0;
    // Loads a window without showing it (its load steps run); a loaded window stays as it is.
    virtual void LoadWindow(WindowId window) = 0;
    virtual void HideWindow(WindowId window) = 0;
    virtual void CloseWindow(WindowId window) = 0;
    // Open: loaded, shown or hidden (a hidden folder dialog during a search is still open).
    virtual bool IsWindowOpen(WindowId window) const = 0;
    // The open windows in the order in which they were loaded; the main window comes first.
    virtual std::vector<WindowId> OpenWindows() const = 0;
    virtual void SetWindowEnabled(WindowId window, bool enabled) = 0;
    virtual void SetWindowTopmost(WindowId window, bool on) = 0;
    // Outer (frame) place and size in twips.
    virtual TwipsRect WindowRect(WindowId window) const = 0;
    virtual void SetWindowSize(WindowId window, double widthTwips, double heightTwips) = 0;
    virtual void MoveWindow(WindowId window, double leftTwips, double topTwips) = 0;
    virtual void SetMainTitle(const std::string& title) = 0;
    // The whole screen, twips.
    virtual TwipsSize ScreenSize() const = 0;

    // Each window's own operations, through its controller.
    virtual MainWindowPort& MainWindow() = 0;
    virtual SearchProgressPort& SearchProgress() = 0;
    virtual PlayListWindowPort& PlayListWindow() = 0;
};

}  // namespace rondeka
