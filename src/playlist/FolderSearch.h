#pragma once
// The folder search that fills the play list.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "playlist/FolderReadAhead.h"
#include "playlist/PlayList.h"

namespace rondeka {

struct AppState;
class UserInterface;

// How often the search lets the window's events run while it lists a folder, and the clock it
// goes by (tests give their own).
struct SearchPacing {
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(20);
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// Searches folder, and every folder below it while the kaifolder setting is on, depth first and
// in the order in which the file system lists the entries, and appends each playable file to the
// play list. Names beginning with "." are hidden and passed over. Each folder is searched at most
// once, whatever links lead to it: reached again, it adds nothing. Folders on pseudo file systems
// (proc, sysfs and the like) are passed over too, except the one the search starts in. The
// progress dialog is told the folder, a busy value and the running count found.
// Folder listings are read ahead of the walk on a few threads (readAhead), each as a whole, and
// so show a folder as it was when it was read; the walk, and all it tells the play list and the
// user interface, stays on the calling thread. When the search returns the threads have ended,
// but for one that waits on a share that stopped answering: the search does not wait for it,
// and what it reads is dropped.
// The user interface runs its pending events at the start of every folder (a cancel noticed
// there stops the search), and also whenever the walk has gone on, or waited for a listing, for
// the pacing interval without them, so that the window never freezes in a huge or slow folder; a
// cancel noticed there ends the listings under way (a cancelled search's entries are dropped
// anyway).
// Answers progressCounter advanced by one for every sub-folder entered and every file added;
// a search cancelled before this folder answers 0.
int32_t SearchFolder(AppState& state, UserInterface& ui, std::string_view folder,
                     int32_t progressCounter, const SearchPacing& pacing = {},
                     const ReadAheadLimits& readAhead = {});

// The play list entry for the file at path, with its date and size recorded as the search
// records them (empty and 0 when they cannot be read).
PlayListEntry EntryForFile(const std::string& path);

}  // namespace rondeka
