#pragma once
// The process-wide state store: everything the program shares, created before the first
// start-up step and kept for the whole run. main() owns the one instance and hands it to the
// parts that need it; tests make their own.

#include <string>

#include "core/media/MediaTypeTable.h"
#include "core/settings/Settings.h"
#include "playlist/PlayList.h"

namespace rondeka {

// Flags kept for the run and never stored in the settings file.
struct AppFlags {
    bool SearchCancelled = false;    // the user asked to stop the running search
    bool ResumeFromLast = false;     // the next list starts at the entry named LastFileName
    bool PausedForSettings = false;  // the Config button paused the running file
    bool SizingInProgress = false;   // the main window's resize events are ignored
    std::string PendingUsrOptExt;    // the user's extensions while the settings dialog is open
};

struct AppState {
    std::string AppName;
    MediaTypeTable mediaTypes;
    PlayList playList;
    Settings settings;
    AppFlags flags;
};

}  // namespace rondeka
