#pragma once
// The play list's quicksort (pivot = the first element of each range, two scans that stop on
// keys equal to the pivot, swap, then both parts) run on ranks, with scans that skip long
// stretches. It makes exactly the moves of the plain procedure, so equal keys end up where that
// procedure puts them, and needs O(n log n) time on any input: RankedQuickSort hands it the
// ranges that its own quicker ways keep splitting badly.
//
// Keys are replaced by ranks beforehand (equal keys, equal ranks; the wanted order is
// ascending rank). Above the ranks sit levels of summaries: each entry holds the smallest and
// the largest rank of 16 entries of the level below. A scan that does not stop within a few
// steps climbs these levels to the first stretch holding a rank that stops it and descends
// there, in O(log n) steps of 16 compares each. Every swap keeps the summaries up to date,
// which is what makes this way slower than plain partitions on ordinary input.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rondeka {

class SummarizedQuickSort {
public:
    // Positions 0..ranks.size()-1.
    explicit SummarizedQuickSort(std::vector<int32_t> ranks);

    // One partition of positions lo..hi; answers {j, i}: the left part ends at j, the right
    // part begins at i.
    std::pair<int32_t, int32_t> Partition(int32_t lo, int32_t hi);
    // Sorts positions lo..hi by partitioning, with a stack of pending ranges (no recursion).
    void Sort(int32_t lo, int32_t hi);

    // For every position, where the element now there stood at the start; the sorter has no
    // use after this.
    std::vector<int32_t> TakeOrigins() { return std::move(origins_); }

private:
    struct Level {
        size_t size = 0;            // entries in use; the arrays are padded to whole groups
        std::vector<int32_t> low;   // smallest rank below each entry
        std::vector<int32_t> high;  // largest rank below each entry
    };

    enum class Run { Rising, Falling, Neither };

    // Whether ranks first..last (first < last) rise strictly, fall strictly, or neither; a look
    // that finds neither is charged to budget.
    Run FindRun(int32_t first, int32_t last, int64_t& budget) const;
    // Reverses positions first..last and recomputes the summaries above them.
    void Reverse(int32_t first, int32_t last);
    // Brings the summaries above position up to date after its rank changed from was to now,
    // as far up as they change.
    void RankChanged(size_t position, int32_t was, int32_t now);
    void Swap(int32_t a, int32_t b);
    // The first position in from..last whose rank is at least pivot; -1 if there is none.
    int32_t FirstAtLeast(int32_t from, int32_t last, int32_t pivot) const;
    // The last position in first..from whose rank is at most pivot; -1 if there is none.
    int32_t LastAtMost(int32_t from, int32_t first, int32_t pivot) const;

    size_t count_;
    std::vector<int32_t> ranks_;  // padded to whole groups with ranks no scan stops on early
    std::vector<int32_t> origins_;
    std::vector<Level> levels_;  // levels_[0] sums up groups of positions; the last has 1 entry
};

}  // namespace rondeka
