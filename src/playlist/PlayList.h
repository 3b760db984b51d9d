#pragma once
// The play list store: the files found by the folder search, in play order, and the entry
// loaded into the media component.

#include <cstdint>
#include <string>
#include <vector>

namespace rondeka {

struct PlayListEntry {
    std::string FullPath;  // folder as searched (ending in "/") + the name as listed; raw bytes
    std::string DateText;  // modification time, local, "yyyymmddhhmmss"; empty if unreadable
    int32_t FileSize = 0;  // length in bytes, held at most INT32_MAX: the sort key by size
    // The whole length in bytes, as the play list window shows it.
    int64_t TrueFileSize = 0;
};

constexpr int16_t kMaxPlayListCount = 32767;

struct PlayList {
    // Slots 0..PlayListBound; slot 1 holds the first entry, slot 0 always stays empty.
    std::vector<PlayListEntry> entries;
    int16_t PlayListCount = 0;  // valid entries, 1..PlayListCount
    int16_t PlayListBound = 0;  // highest slot index
    int16_t CurrentIndex = 0;   // 1-based index of the loaded entry; 0 = none

    // The entry at CurrentIndex; the always-empty slot 0 while nothing is loaded.
    const PlayListEntry& Current() const { return entries.at(CurrentIndex); }
};

// Empties the list: count 0, room for 3 entries (slots 0..3), nothing loaded.
void ResetPlayList(PlayList& list);

}  // namespace rondeka
