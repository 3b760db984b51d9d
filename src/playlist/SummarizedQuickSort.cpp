#include "playlist/SummarizedQuickSort.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rondeka {
namespace {

// Entries summed up by one entry of the level above; one bit each in a 16-bit mask.
constexpr size_t kGroup = 16;

// A scan first steps this far one by one: on ordinary input it stops within a few steps, and
// the levels are only needed for the long runs.
constexpr int32_t kLinearSteps = 8;

// Summaries of nothing, so that no scan stops there.
constexpr int32_t kNoLow = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoHigh = std::numeric_limits<int32_t>::min();

size_t WholeGroups(size_t entries) { return (entries + kGroup - 1) / kGroup * kGroup; }

// Bit k is set when group[k] >= pivot (pivot is a rank, so pivot - 1 does not overflow).
uint32_t AtLeastMask(const int32_t* group, int32_t pivot) {
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi32(pivot - 1);
    uint32_t mask = 0;
    for (size_t part = 0; part < kGroup / 4; ++part) {
        __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + 4 * part));
        __m128i hits = _mm_cmpgt_epi32(values, below);
        mask |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(hits))) << (4 * part);
    }
    return mask;
#else
    uint32_t mask = 0;
    for (size_t k = 0; k < kGroup; ++k) mask |= static_cast<uint32_t>(group[k] >= pivot) << k;
    return mask;
#endif
}

// Bit k is set when group[k] <= pivot.
uint32_t AtMostMask(const int32_t* group, int32_t pivot) {
#if defined(__SSE2__)
    const __m128i above = _mm_set1_epi32(pivot + 1);
    uint32_t mask = 0;
    for (size_t part = 0; part < kGroup / 4; ++part) {
        __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + 4 * part));
        __m128i hits = _mm_cmpgt_epi32(above, values);
        mask |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(hits))) << (4 * part);
    }
    return mask;
#else
    uint32_t mask = 0;
    for (size_t k = 0; k < kGroup; ++k) mask |= static_cast<uint32_t>(group[k] <= pivot) << k;
    return mask;
#endif
}

// The smallest and the largest of count (at most 16) values. A whole group, the usual case,
// takes the fixed-length loop, which the compiler turns into a few vector operations.
int32_t LowestOf(const int32_t* values, size_t count) {
    int32_t low = kNoLow;
    if (count == kGroup) {
        for (size_t k = 0; k < kGroup; ++k) low = std::min(low, values[k]);
    } else {
        for (size_t k = 0; k < count; ++k) low = std::min(low, values[k]);
    }
    return low;
}

int32_t HighestOf(const int32_t* values, size_t count) {
    int32_t high = kNoHigh;
    if (count == kGroup) {
        for (size_t k = 0; k < kGroup; ++k) high = std::max(high, values[k]);
    } else {
        for (size_t k = 0; k < count; ++k) high = std::max(high, values[k]);
    }
    return high;
}

uint32_t BitsAbove(size_t k) { return (~0u << (k + 1)) & 0xffffu; }
uint32_t BitsUpTo(size_t k) { return (2u << k) - 1; }
uint32_t BitsBelow(size_t k) { return (1u << k) - 1; }
size_t LowestBit(uint32_t mask) { return static_cast<size_t>(std::countr_zero(mask)); }
size_t HighestBit(uint32_t mask) { return 31 - static_cast<size_t>(std::countl_zero(mask)); }

}  // namespace

SummarizedQuickSort::SummarizedQuickSort(std::vector<int32_t> ranks)
    : count_(ranks.size()), ranks_(std::move(ranks)), origins_(count_) {
    std::iota(origins_.begin(), origins_.end(), 0);
    // Padding ranks stop no scan from the right and only stop a scan from the left after every
    // real position.
    ranks_.resize(WholeGroups(count_), kNoLow);
    const int32_t* lows = ranks_.data();
    const int32_t* highs = ranks_.data();
    size_t below = count_;
    do {
        Level level;
        level.size = (below + kGroup - 1) / kGroup;
        level.low.assign(WholeGroups(level.size), kNoLow);
        level.high.assign(WholeGroups(level.size), kNoHigh);
        for (size_t entry = 0; entry < level.size; ++entry) {
            const size_t begin = entry * kGroup;
            const size_t end = std::min(begin + kGroup, below);
            level.low[entry] = LowestOf(lows + begin, end - begin);
            level.high[entry] = HighestOf(highs + begin, end - begin);
        }
        levels_.push_back(std::move(level));
        lows = levels_.back().low.data();
        highs = levels_.back().high.data();
        below = levels_.back().size;
    } while (below > 1);
}

void SummarizedQuickSort::RankChanged(size_t position, int32_t was, int32_t now) {
    const int32_t* lows = ranks_.data();
    const int32_t* highs = ranks_.data();
    size_t below = count_;
    size_t entry = position / kGroup;
    // What the changed entry of the level below held before and holds now.
    int32_t wasLow = was, wasHigh = was, nowLow = now, nowHigh = now;
    for (Level& level : levels_) {
        const size_t begin = entry * kGroup;
        const size_t end = std::min(begin + kGroup, below);
        int32_t& low = level.low[entry];
        int32_t& high = level.high[entry];
        const int32_t oldLow = low;
        const int32_t oldHigh = high;
        // Only an entry that held the extreme and gave it up needs its group looked at again.
        if (nowLow < low) {
            low = nowLow;
        } else if (wasLow == low && nowLow > wasLow) {
            low = LowestOf(lows + begin, end - begin);
        }
        if (nowHigh > high) {
            high = nowHigh;
        } else if (wasHigh == high && nowHigh < wasHigh) {
            high = HighestOf(highs + begin, end - begin);
        }
        if (low == oldLow && high == oldHigh) return;
        wasLow = oldLow;
        wasHigh = oldHigh;
        nowLow = low;
        nowHigh = high;
        lows = level.low.data();
        highs = level.high.data();
        below = level.size;
        entry /= kGroup;
    }
}

void SummarizedQuickSort::Swap(int32_t a, int32_t b) {
    std::swap(origins_[a], origins_[b]);
    const int32_t rankA = ranks_[a];
    const int32_t rankB = ranks_[b];
    if (rankA == rankB) return;
    ranks_[a] = rankB;
    ranks_[b] = rankA;
    // A swap inside one group leaves every summary as it was.
    if (static_cast<size_t>(a) / kGroup == static_cast<size_t>(b) / kGroup) return;
    RankChanged(static_cast<size_t>(a), rankA, rankB);
    RankChanged(static_cast<size_t>(b), rankB, rankA);
}

int32_t SummarizedQuickSort::FirstAtLeast(int32_t from, int32_t last, int32_t pivot) const {
    if (from > last) return -1;
    size_t entry = static_cast<size_t>(from) / kGroup;
    size_t begin = entry * kGroup;
    uint32_t mask = AtLeastMask(&ranks_[begin], pivot) & ~BitsBelow(from - begin);
    size_t level = 0;
    if (mask == 0) {
        // Climb until a later stretch holds such a rank...
        for (;; ++level) {
            if (level == levels_.size()) return -1;
            const size_t group = entry / kGroup * kGroup;
            mask = AtLeastMask(&levels_[level].high[group], pivot) & BitsAbove(entry - group);
            if (mask != 0) {
                entry = group + LowestBit(mask);
                break;
            }
            entry /= kGroup;
        }
        // ...and descend to its first such position.
        while (level > 0) {
            --level;
            entry = entry * kGroup +
                    LowestBit(AtLeastMask(&levels_[level].high[entry * kGroup], pivot));
        }
        begin = entry * kGroup;
        mask = AtLeastMask(&ranks_[begin], pivot);
    }
    const int32_t found = static_cast<int32_t>(begin + LowestBit(mask));
    return found <= last ? found : -1;
}

int32_t SummarizedQuickSort::LastAtMost(int32_t from, int32_t first, int32_t pivot) const {
    if (from < first) return -1;
    size_t entry = static_cast<size_t>(from) / kGroup;
    size_t begin = entry * kGroup;
    uint32_t mask = AtMostMask(&ranks_[begin], pivot) & BitsUpTo(from - begin);
    size_t level = 0;
    if (mask == 0) {
        for (;; ++level) {
            if (level == levels_.size()) return -1;
            const size_t group = entry / kGroup * kGroup;
            mask = AtMostMask(&levels_[level].low[group], pivot) & BitsBelow(entry - group);
            if (mask != 0) {
                entry = group + HighestBit(mask);
                break;
            }
            entry /= kGroup;
        }
        while (level > 0) {
            --level;
            entry =
                entry * kGroup + HighestBit(AtMostMask(&levels_[level].low[entry * kGroup], pivot));
        }
        begin = entry * kGroup;
        mask = AtMostMask(&ranks_[begin], pivot);
    }
    const int32_t found = static_cast<int32_t>(begin + HighestBit(mask));
    return found >= first ? found : -1;
}

std::pair<int32_t, int32_t> SummarizedQuickSort::Partition(int32_t lo, int32_t hi) {
    const int32_t pivot = ranks_[lo];
    int32_t i = lo;
    int32_t j = hi;
    while (i <= j) {
        // Skip the ranks strictly below the pivot.
        for (int32_t step = 0; step < kLinearSteps && i <= hi && ranks_[i] < pivot; ++step) ++i;
        if (i > hi || ranks_[i] < pivot) i = FirstAtLeast(i, hi, pivot);
        // Skip the ranks strictly above the pivot.
        for (int32_t step = 0; step < kLinearSteps && j >= lo && ranks_[j] > pivot; ++step) --j;
        if (j < lo || ranks_[j] > pivot) j = LastAtMost(j, lo, pivot);
        // Each scan stops inside the range: the pivot's own key, and every element swapped
        // past it, stops it.
        if (i < 0 || j < 0) throw std::logic_error("quicksort scan left its range");
        if (i <= j) {
            Swap(i, j);
            ++i;
            --j;
        }
    }
    return {j, i};
}

SummarizedQuickSort::Run SummarizedQuickSort::FindRun(int32_t first, int32_t last, int64_t& budget) const {
    int32_t p = first;
    if (ranks_[first] < ranks_[first + 1]) {
        while (p < last && ranks_[p] < ranks_[p + 1]) ++p;
        if (p == last) return Run::Rising;
    } else if (ranks_[first] > ranks_[first + 1]) {
        while (p < last && ranks_[p] > ranks_[p + 1]) ++p;
        if (p == last) return Run::Falling;
    }
    budget -= p - first + 1;
    return Run::Neither;
}

void SummarizedQuickSort::Reverse(int32_t first, int32_t last) {
    std::reverse(ranks_.begin() + first, ranks_.begin() + last + 1);
    std::reverse(origins_.begin() + first, origins_.begin() + last + 1);
    // Recompute every summary above the range.
    const int32_t* lows = ranks_.data();
    const int32_t* highs = ranks_.data();
    size_t below = count_;
    size_t from = static_cast<size_t>(first) / kGroup;
    size_t to = static_cast<size_t>(last) / kGroup;
    for (Level& level : levels_) {
        for (size_t entry = from; entry <= to; ++entry) {
            const size_t begin = entry * kGroup;
            const size_t count = std::min(begin + kGroup, below) - begin;
            level.low[entry] = LowestOf(lows + begin, count);
            level.high[entry] = HighestOf(highs + begin, count);
        }
        lows = level.low.data();
        highs = level.high.data();
        below = level.size;
        from /= kGroup;
        to /= kGroup;
    }
}

void SummarizedQuickSort::Sort(int32_t lo, int32_t hi) {
    // A range whose ranks already rise strictly is left exactly as it is by the procedure, and
    // one whose ranks fall strictly ends up exactly reversed; such ranges are the common case
    // (lists found in order) and the procedure's slowest, so they are settled at once. Looking
    // costs little on other input, and the looks that find neither are capped at a few times
    // the length, so that no input can make them add up.
    int64_t lookBudget = 4 * (static_cast<int64_t>(hi) - lo + 1);
    // The two parts are disjoint, so the order in which they are sorted does not change the
    // result. Taking the smaller one first keeps the stack short.
    std::vector<std::pair<int32_t, int32_t>> pending{{lo, hi}};
    while (!pending.empty()) {
        auto [first, last] = pending.back();
        pending.pop_back();
        if (first >= last) continue;
        if (lookBudget > 0) {
            const Run run = FindRun(first, last, lookBudget);
            if (run == Run::Rising) continue;
            if (run == Run::Falling) {
                Reverse(first, last);
                continue;
            }
        }
        auto [j, i] = Partition(first, last);
        std::pair<int32_t, int32_t> left{first, j};
        std::pair<int32_t, int32_t> right{i, last};
        if (j - first < last - i) std::swap(left, right);
        pending.push_back(left);   // the larger part waits
        pending.push_back(right);  // the smaller part goes next
    }
}

}  // namespace rondeka
