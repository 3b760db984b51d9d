#pragma once
// The one narrow interface through which the logic touches the windows. The Qt windows
// implement it; tests replace it with a double that records what was shown and scripts the
// user's answers. Texts are UTF-8 (file names in them are raw bytes and are shown with
// replacement characters where they are not valid UTF-8).

#include <string>
#include <utility>
#include <vector>

#include "core/Twips.h"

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

// The toolbar buttons that the logic changes, by their keys.
namespace button {
constexpr const char* OpenDir = "OpenDir";
constexpr const char* PreFile = "PreFile";
constexpr const char* hidari = "hidari";
constexpr const char* migi = "migi";
constexpr const char* NextFile = "NextFile";
constexpr const char* Replay = "Replay";
constexpr const char* Pause = "Pause";
constexpr const char* Temae = "Temae";
constexpr const char* ShowList = "ShowList";
constexpr const char* Config = "Config";
constexpr const char* Exit = "Exit";
}  // namespace button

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
    // The main window is neither minimised nor maximised.
    virtual bool IsMainWindowNormal() const = 0;
    virtual void SetMainWindowNormal() = 0;
    virtual void SetMainTitle(const std::string& title) = 0;
    // The whole screen, twips.
    virtual TwipsSize ScreenSize() const = 0;

    // Toolbar: the enabling rules of the play state, showing or hiding the playback buttons,
    // and single changes by button key.
    virtual void UpdateToolbarButtons() = 0;
    virtual void ShowPlaybackButtons(bool show) = 0;
    virtual void SetToolButtonEnabled(const char* key, bool enabled) = 0;
    virtual void SetToolButtonValue(const char* key, int value) = 0;

    // Search progress dialog: folder label, busy bar (0..99) and title ("N個発見").
    virtual void SetSearchFolder(const std::string& folder) = 0;
    virtual void SetSearchProgress(int value) = 0;
    virtual void SetSearchTitle(const std::string& title) = 0;

    // Play list window: selects a line (from 0) when the window is shown; else nothing.
    virtual void SelectPlayListLine(int line) = 0;
};

}  // namespace rondeka
