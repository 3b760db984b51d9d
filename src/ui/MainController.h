#pragma once
// What the main window does, free of widgets: its load steps, the toolbar's commands and the
// always-in-front mode. The Qt main window forwards its events here.

#include <string>

namespace rondeka {

struct AppState;
class MediaComponent;
class PlaybackController;
class UserInterface;

class MainController {
public:
    MainController(AppState& state, UserInterface& ui, MediaComponent& media,
                   PlaybackController& playback);

    // The main window's load steps, in their order; commandLine is the program's first
    // argument, whole, which may start a play list.
    void Load(const std::string& commandLine);

    // A toolbar button was clicked: runs the command of its key. An unknown key is an
    // internal fault, told as "致命的エラー：ツールボタン".
    void ButtonClick(const std::string& key);
    // The main window became the active window: re-applies the always-in-front mode.
    void Activate();
    // Toggles the always-in-front mode of the main window.
    void TemaeClick();
    // The Exit button: every other window closes, then the main window.
    void ExitCommand();

private:
    AppState& state_;
    UserInterface& ui_;
    MediaComponent& media_;
    PlaybackController& playback_;
};

}  // namespace rondeka
