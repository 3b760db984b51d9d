#pragma once
// Starting from the command line: a playable file named there plays at once as a one-entry
// play list, a folder is searched and played like a folder chosen in the folder dialog.

#include <string>

namespace rondeka {

struct AppState;
class EntryPlayer;
class UserInterface;

// argument is the program's first argument, taken whole: a path with spaces, as a file manager
// or a shell with quotes passes it, names one file or folder. A relative path is taken from the
// current folder. An argument that is not an existing path, names a file that is not playable,
// or cannot be read does nothing and says nothing.
void StartFromCommandLine(const std::string& argument, AppState& state, UserInterface& ui,
                          EntryPlayer& player);

}  // namespace rondeka
