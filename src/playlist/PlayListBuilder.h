#pragma once
// Turning a chosen folder into a running play list: search it with the progress dialog, check
// that something was found, order the list, choose the entry to start with, and start play.

#include <cstdint>
#include <string>

namespace rondeka {

struct AppState;
struct PlayList;
class EntryPlayer;
class UserInterface;

// True, after telling the user so, when the play list is empty.
bool NoPlayableFiles(const PlayList& list, UserInterface& ui);

// The index of the first entry whose full path equals lastFileName exactly (letter case
// counts); 1 when there is none or the list is empty.
int32_t FindLastFileIndex(const PlayList& list, const std::string& lastFileName);

// Searches folder, orders what was found by the jyunjyo setting and plays the first entry (or,
// when resuming, the entry played last). The folder dialog, when open, is hidden during the
// search and closed afterwards; without it (the start from the command line) its stored place
// is left alone. A cancelled search leaves the list empty. Failures are handed to the run-time
// error reporter.
void BuildPlayList(AppState& state, UserInterface& ui, EntryPlayer& player,
                   const std::string& folder);

}  // namespace rondeka
