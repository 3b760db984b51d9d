#include "playlist/PlayOrder.h"

#include <algorithm>
#include <chrono>
#include <numeric>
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

// Positions 0..count-1 in ascending key order (ties in any order). A radix sort, 11 bits of
// the key a pass from the lowest: three rounds of counting and placing, where std::sort of
// 32,767 keys takes about fifteen rounds of comparing.
std::vector<int32_t> OrderByKey(const std::vector<int32_t>& keys) {
    constexpr int kDigitBits = 11;
    constexpr uint32_t kDigitMask = (1u << kDigitBits) - 1;
    const size_t count = keys.size();
    // The sign bit flipped, so that unsigned order is signed order.
    std::vector<uint32_t> flipped(count);
    for (size_t p = 0; p < count; ++p) flipped[p] = static_cast<uint32_t>(keys[p]) ^ 0x80000000u;
    std::vector<int32_t> byKey(count);
    std::vector<int32_t> placed(count);
    std::iota(byKey.begin(), byKey.end(), 0);
    for (int shift = 0; shift < 32; shift += kDigitBits) {
        // Each pass keeps the order of the one before among equal digits.
        std::vector<int32_t> start(kDigitMask + 2, 0);
        for (uint32_t key : flipped) ++start[((key >> shift) & kDigitMask) + 1];
        if (std::find(start.begin(), start.end(), static_cast<int32_t>(count)) != start.end()) {
            continue;  // every key has the same digit here
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (int32_t position : byKey) {
            placed[start[(flipped[position] >> shift) & kDigitMask]++] = position;
        }
        byKey.swap(placed);
    }
    return byKey;
}

std::vector<int32_t> OrderByKey(const std::vector<std::string_view>& keys) {
    std::vector<int32_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [&keys](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    return byKey;
}

// Dense ranks of keys in which ascending rank is the wanted order: equal keys share a rank,
// and a key that comes after another in the direction has a greater rank.
template <typename Key>
std::vector<int32_t> DenseRanks(const std::vector<Key>& keys, SortDirection direction) {
    const size_t count = keys.size();
    std::vector<int32_t> ranks(count);
    if (count == 0) return ranks;
    int32_t rank = 0;
    // Keys already in order or in reverse order, as lists found in order often are, are ranked
    // in one pass without a sort.
    if (std::is_sorted(keys.begin(), keys.end())) {
        for (size_t p = 1; p < count; ++p) {
            rank += keys[p] != keys[p - 1];
            ranks[p] = rank;
        }
    } else if (std::is_sorted(keys.rbegin(), keys.rend())) {
        for (size_t p = count - 1; p-- > 0;) {
            rank += keys[p] != keys[p + 1];
            ranks[p] = rank;
        }
    } else {
        const std::vector<int32_t> byKey = OrderByKey(keys);
        for (size_t n = 1; n < count; ++n) {
            rank += keys[byKey[n]] != keys[byKey[n - 1]];
            ranks[byKey[n]] = rank;
        }
    }
    if (direction == SortDirection::Descending) {
        for (int32_t& r : ranks) r = rank - r;  // rank is the greatest now
    }
    return ranks;
}

// Ranks of the keys of entries lo..hi in which ascending rank is the wanted order.
std::vector<int32_t> RankKeys(const PlayList& list, SortKey key, SortDirection direction,
                              int32_t lo, int32_t hi) {
    const size_t count = static_cast<size_t>(hi - lo + 1);
    if (key == SortKey::FileSize) {
        std::vector<int32_t> sizes(count);
        for (size_t p = 0; p < count; ++p) sizes[p] = list.entries[lo + p].FileSize;
        return DenseRanks(sizes, direction);
    }
    // Ordinal compare: byte by byte, unsigned, the shorter text first when it is a prefix.
    std::vector<std::string_view> texts(count);
    for (size_t p = 0; p < count; ++p) {
        const PlayListEntry& entry = list.entries[lo + p];
        texts[p] = key == SortKey::DateText ? entry.DateText : entry.FullPath;
    }
    return DenseRanks(texts, direction);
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

// The shuffle's generator: SplitMix64 (Steele, Lea and Flood), a few operations a draw where
// the Mersenne Twister's refills took a third of a long shuffle's time; its statistics are
// more than a play order needs.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t operator()() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

private:
    uint64_t state_;
};

// Moves each entry, in found order, into the first free slot that nextUniform() draws. A
// template rather than a std::function call, as a shuffle of a long list draws about n ln n
// times.
template <typename NextUniform>
void ShuffleWith(PlayList& list, NextUniform&& nextUniform) {
    const int32_t count = list.PlayListCount;
    if (count < 1) return;
    CheckRange(list, 1, count);
    // The slot each entry lands in is chosen first and the entries are moved once at the end,
    // so a failure half way leaves the list as it was.
    std::vector<int32_t> origins(static_cast<size_t>(count), -1);  // slot k-1 <- entry i-1
    for (int32_t i = 1; i <= count; ++i) {
        int32_t k;
        do {
            const float r = nextUniform();
            if (!(r >= 0.0f && r < 1.0f)) {
                throw RuntimeError(error_code::kSubscript, "random value outside [0, 1)");
            }
            // In double, so that the product is never rounded up to count itself; it is not
            // negative, so dropping the fraction is the floor.
            k = static_cast<int32_t>(count * static_cast<double>(r)) + 1;
        } while (origins[k - 1] >= 0);
        origins[k - 1] = i - 1;
    }
    ApplyOrigins(list, 1, std::move(origins));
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
    ShuffleWith(list, nextUniform);
}

void ShufflePlayList(PlayList& list) {
    SplitMix64 generator(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // 24 random bits scaled by 2^-24: every value is an exact float below 1. (The standard
    // float distribution can round up to 1.0 itself.)
    ShuffleWith(list,
                [&generator] { return static_cast<float>(generator() >> 40) * (1.0f / 16777216.0f); });
}

void SortPlayList(PlayList& list, SortKey key, SortDirection direction, int32_t lo, int32_t hi) {
    if (lo >= hi) return;
    CheckRange(list, lo, hi);
    RankedQuickSort sorter(RankKeys(list, key, direction, lo, hi));
    sorter.Sort();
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
