#pragma once
// Starting from the command line: a playable file named there plays at once as a one-entry
// play list, a folder is searched and played like a folder chosen in the folder dialog.

#include <string>

namespace rondeka {

struct AppState;
class EntryPlayer;
class UserInterface;

// commandLine is the text after the program's name; only its first word counts. A word that
// is not an existing path, names a file that is not playable, or cannot be read does nothing
// and says nothing.
void StartFromCommandLine(const std::string& commandLine, AppState& state, UserInterface& ui,
                          EntryPlayer& player);

}  // namespace rondeka
