#include "playlist/PlayOrder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/RuntimeError.h"
#include "core/settings/SettingModes.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playlist/PlayList.h"
#include "playlist/RankedQuickSort.h"

namespace rondeka {
namespace {

// Positions 0..count-1 in ascending key order (ties in any order).
std::vector<int32_t> OrderByKey(const std::vector<int32_t>& keys) {
    // Signed key in the high half (offset so that unsigned order is signed order), the
    // position in the low half: one plain integer sort.
    std::vector<uint64_t> packed(keys.size());
    for (size_t p = 0; p < keys.size(); ++p) {
        packed[p] = (static_cast<uint64_t>(static_cast<uint32_t>(keys[p]) ^ 0x80000000u) << 32) | p;
    }
    std::sort(packed.begin(), packed.end());
    std::vector<int32_t> byKey(keys.size());
    for (size_t n = 0; n < keys.size(); ++n)
        byKey[n] = static_cast<int32_t>(packed[n] & 0xffffffffu);
    return byKey;
}

std::vector<int32_t> OrderByKey(const std::vector<std::string_view>& keys) {
    std::vector<int32_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [&keys](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    return byKey;
}

// Dense ranks of keys: equal keys share a rank, a greater key has a greater rank. Keys already
// in order or in reverse order, as lists found in order often are, are ranked without a sort.
template <typename Key>
std::vector<int32_t> DenseRanks(const std::vector<Key>& keys) {
    std::vector<int32_t> ranks;
    ranks.reserve(keys.size() + 15);  // the sorter pads the ranks to whole groups of 16 in place
    ranks.resize(keys.size());
    std::vector<int32_t> byKey;
    if (std::is_sorted(keys.begin(), keys.end())) {
        byKey.resize(keys.size());
        std::iota(byKey.begin(), byKey.end(), 0);
    } else if (std::is_sorted(keys.rbegin(), keys.rend())) {
        byKey.resize(keys.size());
        std::iota(byKey.rbegin(), byKey.rend(), 0);
    } else {
        byKey = OrderByKey(keys);
    }
    int32_t rank = 0;
    for (size_t n = 0; n < byKey.size(); ++n) {
        if (n > 0 && keys[byKey[n]] != keys[byKey[n - 1]]) ++rank;
        ranks[byKey[n]] = rank;
    }
    return ranks;
}

// Ranks of the keys of entries lo..hi in which ascending rank is the wanted order.
std::vector<int32_t> RankKeys(const PlayList& list, SortKey key, SortDirection direction,
                              int32_t lo, int32_t hi) {
    const size_t count = static_cast<size_t>(hi - lo + 1);
    std::vector<int32_t> ranks;
    if (key == SortKey::FileSize) {
        std::vector<int32_t> sizes(count);
        for (size_t p = 0; p < count; ++p) sizes[p] = list.entries[lo + p].FileSize;
        ranks = DenseRanks(sizes);
    } else {
        // Ordinal compare: byte by byte, unsigned, the shorter text first when it is a prefix.
        std::vector<std::string_view> texts(count);
        for (size_t p = 0; p < count; ++p) {
            const PlayListEntry& entry = list.entries[lo + p];
            texts[p] = key == SortKey::DateText ? entry.DateText : entry.FullPath;
        }
        ranks = DenseRanks(texts);
    }
    if (direction == SortDirection::Descending) {
        const int32_t top = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
        for (int32_t& rank : ranks) rank = top - rank;
    }
    return ranks;
}

// Moves entries lo..hi into the places the sort gave them: the entry that stood at lo+origin
// goes to lo+p. Done in place, one cycle of the permutation at a time, so that entries already
// in place are not touched at all.
void ApplyOrigins(PlayList& list, int32_t lo, std::vector<int32_t> origins) {
    auto entry = [&list, lo](int32_t p) -> PlayListEntry& { return list.entries[lo + p]; };
    for (int32_t start = 0; start < static_cast<int32_t>(origins.size()); ++start) {
        if (origins[start] == start) continue;
        PlayListEntry held = std::move(entry(start));
        int32_t to = start;
        for (;;) {
            int32_t from = origins[to];
            origins[to] = to;  // done
            if (from == start) {
                entry(to) = std::move(held);
                break;
            }
            entry(to) = std::move(entry(from));
            to = from;
        }
    }
}

void CheckRange(const PlayList& list, int32_t lo, int32_t hi) {
    if (lo < 0 || static_cast<size_t>(hi) >= list.entries.size()) {
        throw RuntimeError(error_code::kSubscript, "play list range out of bounds");
    }
}

}  // namespace

void OrderPlayList(PlayList& list, int16_t order, UserInterface& ui) {
    const int32_t count = list.PlayListCount;
    switch (order) {
        case play_order::kAsFound:
            break;
        case play_order::kRandom:
            ShufflePlayList(list);
            break;
        case play_order::kNewestFirst:
            SortPlayList(list, SortKey::DateText, SortDirection::Descending, 1, count);
            break;
        case play_order::kOldestFirst:
            SortPlayList(list, SortKey::DateText, SortDirection::Ascending, 1, count);
            break;
        case play_order::kLargestFirst:
            SortPlayList(list, SortKey::FileSize, SortDirection::Descending, 1, count);
            break;
        case play_order::kSmallestFirst:
            SortPlayList(list, SortKey::FileSize, SortDirection::Ascending, 1, count);
            break;
        case play_order::kPathAscending:
            SortPlayList(list, SortKey::FullPath, SortDirection::Ascending, 1, count);
            break;
        case play_order::kPathDescending:
            SortPlayList(list, SortKey::FullPath, SortDirection::Descending, 1, count);
            break;
        default:
            ui.ShowMessage(OkMessage(UiText("PlayOrder", "順序選択ｴﾗｰ"), MessageIcon::Error));
            break;
    }
}

void ShufflePlayList(PlayList& list, const std::function<float()>& nextUniform) {
    const int32_t count = list.PlayListCount;
    if (count < 1) return;
    CheckRange(list, 1, count);
    // The slot each entry lands in is chosen first and the entries are moved once at the end,
    // so a failure half way leaves the list as it was.
    std::vector<int32_t> origins(static_cast<size_t>(count), -1);  // slot k-1 <- entry i-1
    for (int32_t i = 1; i <= count; ++i) {
        int32_t k;
        do {
            float r = nextUniform();
            if (!(r >= 0.0f && r < 1.0f)) {
                throw RuntimeError(error_code::kSubscript, "random value outside [0, 1)");
            }
            // In double, so that the product is never rounded up to count itself.
            k = static_cast<int32_t>(std::floor(count * static_cast<double>(r))) + 1;
        } while (origins[k - 1] >= 0);
        origins[k - 1] = i - 1;
    }
    ApplyOrigins(list, 1, std::move(origins));
}

void ShufflePlayList(PlayList& list) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // 24 random bits scaled by 2^-24: every value is an exact float below 1. (The standard
    // float distribution can round up to 1.0 itself.)
    ShufflePlayList(
        list, [&generator] { return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f); });
}

void SortPlayList(PlayList& list, SortKey key, SortDirection direction, int32_t lo, int32_t hi) {
    if (lo >= hi) return;
    CheckRange(list, lo, hi);
    RankedQuickSort sorter(RankKeys(list, key, direction, lo, hi));
    sorter.Sort(0, hi - lo);
    ApplyOrigins(list, lo, sorter.TakeOrigins());
}

PartitionResult PartitionPlayList(PlayList& list, SortKey key, SortDirection direction, int32_t lo,
                                  int32_t hi) {
    if (lo > hi) return {hi, lo};
    CheckRange(list, lo, hi);
    RankedQuickSort sorter(RankKeys(list, key, direction, lo, hi));
    auto [j, i] = sorter.Partition(0, hi - lo);
    ApplyOrigins(list, lo, sorter.TakeOrigins());
    return {lo + j, lo + i};
}

}  // namespace rondeka
