#pragma once
// The folder search that fills the play list.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/PlayList.h"

namespace rondeka {

struct AppState;
class UserInterface;

// Searches folder, and every folder below it while the kaifolder setting is on, depth first and
// in the order in which the file system lists the entries, and appends each playable file to the
// play list. Names beginning with "." are hidden and passed over. The user interface runs its
// pending events once at the start of every folder (that is where a cancel arrives), and the
// progress dialog is told the folder, a busy value and the running count found.
// Answers progressCounter advanced by one for every sub-folder entered and every file added;
// a search cancelled before this folder answers 0.
int32_t SearchFolder(AppState& state, UserInterface& ui, std::string_view folder,
                     int32_t progressCounter);

// The play list entry for the file at path, with its date and size recorded as the search
// records them (empty and 0 when they cannot be read).
PlayListEntry EntryForFile(const std::string& path);

}  // namespace rondeka
