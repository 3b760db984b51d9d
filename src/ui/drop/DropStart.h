#pragma once
// Dropping on the main window: one folder or one playable file starts a new play list as the
// command line does, while no dialog is open. Anything else is refused.

#include <string>
#include <vector>

#include "core/windows/UserInterface.h"

namespace rondeka {

struct AppState;
class EntryPlayer;
class MediaComponent;

// True while a dialog of the program is open (the folder, progress, settings or extensions
// dialog); the play list window is not a dialog.
bool AnyDialogOpen(const std::vector<WindowId>& openWindows);

// Whether a drop of paths (native file names; an empty one stands for something that is not a
// local file) starts a play list: exactly one path, naming an existing folder or a file the
// media types can play, and no dialog open.
bool CanStartFromDrop(const std::vector<std::string>& paths, bool dialogOpen,
                      const AppState& state);

// Starts from a dropped path: what plays stops, the play list is emptied, then the path is
// started as the command line does it (a file as a one-entry list, a folder searched and
// played from its first entry).
void StartFromDrop(const std::string& path, AppState& state, UserInterface& ui,
                   MediaComponent& media, EntryPlayer& player);

}  // namespace rondeka
