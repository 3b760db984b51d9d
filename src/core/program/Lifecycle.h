#pragma once
// Start-up and shut-down of the program: the start-up steps up to loading the main window, the
// check for a second running copy, the closing of every window, and what each way of ending
// writes to the settings file.

#include <string>

#include "core/settings/SettingsFile.h"
#include "core/windows/UserInterface.h"

namespace rondeka {

struct AppState;

// Closes every open window, the others in the order they were loaded and `last` at the end.
// A window that is already closing is not closed a second time.
void CloseAllWindows(UserInterface& ui, WindowId last);

class Lifecycle {
public:
    enum class StartOutcome {
        Ended,               // the user chose to end: EndProgram has run
        WithoutSettings,     // go on with every setting at its zero value; do not place the window
        WithSettings,        // settings read: load, place and show the main window
    };

    Lifecycle(AppState& state, UserInterface& ui, SettingsFile& file);

    // Start-up up to loading the main window: AppName and the media type table, the empty
    // play list, the settings-file probe (and the question when it fails), reading every
    // setting, and the second-copy check.
    StartOutcome RunStartUpSteps(bool otherCopyRunning);
    // After the main window has loaded: puts it at the stored place (top, then left).
    void PlaceMainWindow();
    // A second copy opens 200 twips right of and below the stored place and, when the
    // nijyukidouboushi setting is on, only after the user agrees. Returns false when the user
    // declined and the program has ended.
    bool CheckSecondCopy(bool otherCopyRunning);

    // The main window was asked to close, whatever asked: writes every setting, then closes
    // every other window (the play list window stores its place as it closes).
    void MainCloseRequested();
    // The main window closes: writes the keys the settings table gives the closing step, the
    // last-play keys only when a file was played or named (LastFileName is not empty).
    void SaveLastPlaySettings();

    SettingsEnvironment Environment() const;

private:
    AppState& state_;
    UserInterface& ui_;
    SettingsFile& file_;
};

}  // namespace rondeka
