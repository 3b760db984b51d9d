#pragma once
// The play orders: the list as found, a random order, or sorted by date, size or full path,
// either way. Entries move whole.

#include <cstdint>
#include <functional>

namespace rondeka {

struct PlayList;
class UserInterface;

enum class SortKey { DateText, FileSize, FullPath };
enum class SortDirection { Ascending, Descending };

struct PartitionResult {
    int32_t j;  // the left part ends here
    int32_t i;  // the right part begins here
};

// Puts entries 1..PlayListCount into play order `order` (the jyunjyo setting, 0..7). Any other
// value shows "順序選択ｴﾗｰ" and leaves the list as found.
void OrderPlayList(PlayList& list, int16_t order, UserInterface& ui);

// Moves each entry, in found order, into a uniformly chosen free slot. nextUniform gives
// single-precision values in [0, 1); a value outside that range is refused with RuntimeError.
void ShufflePlayList(PlayList& list, const std::function<float()>& nextUniform);
// The same with a generator seeded from the clock, so that every shuffle differs.
void ShufflePlayList(PlayList& list);

// Sorts entries lo..hi with the first-entry-pivot quicksort; entries with equal keys end up
// exactly where that procedure puts them. A range outside the array is refused with
// RuntimeError (error_code::kSubscript).
void SortPlayList(PlayList& list, SortKey key, SortDirection direction, int32_t lo, int32_t hi);

// One partition step of that quicksort on entries lo..hi.
PartitionResult PartitionPlayList(PlayList& list, SortKey key, SortDirection direction, int32_t lo,
                                  int32_t hi);

}  // namespace rondeka
