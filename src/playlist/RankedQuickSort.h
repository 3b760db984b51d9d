#pragma once
// The play list's quicksort (pivot = the first element of each range, two scans that stop on
// keys equal to the pivot, swap, then both parts) run on ranks instead of entries. It gives
// exactly the order of the plain procedure, so equal keys end up where that procedure puts
// them, but needs O(n log n) time on any input: the plain procedure is quadratic on lists that
// are already in order or in reverse order, which folder listings often are.
//
// Keys are replaced by ranks beforehand (equal keys, equal ranks; the wanted order is ascending
// rank). A partition puts nothing greater left of anything smaller, so every range holds, at
// any time, just the ranks that the sorted list holds at the same places; what a range holds is
// therefore known without looking at it, and each range is settled in the cheapest way that
// gives the procedure's result:
// - a range of distinct ranks has one order only: each element goes straight to its place;
// - a range of one rank is reversed and halved by each partition, so its end order depends on
//   its length alone and is written at once;
// - a run in order or in reverse order, ties allowed, has every pivot at one end of its range;
//   the partitions then only reverse and halve blocks of equal ranks, which is done directly;
// - a partition whose pivot is among the few smallest (or largest) ranks of its range stops one
//   scan at nearly every element and the other only at those few, whose places an index by rank
//   gives, so it costs their number, not the range's length (lists nearly in order);
// - any other range is partitioned as the procedure says; a range still being split after many
//   such partitions goes to SummarizedQuickSort, whose scans skip long stretches.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rondeka {

class RankedQuickSort {
public:
    // How far the quicker ways may go before the sort turns to the next one. The defaults suit
    // the list's length; tests lower them to reach every way.
    struct Limits {
        // Plain partitions above a range before it goes to SummarizedQuickSort.
        int32_t plainDepth;
        // Work, over the whole sort, for partitions on few elements.
        int64_t fewElementsWork;
        // Elements read, over the whole sort, by looks for runs that find none.
        int64_t runLooks;

        static Limits For(size_t count);
    };

    // Positions 0..ranks.size()-1; for Sort, every rank lies in 0..ranks.size()-1
    // (std::invalid_argument otherwise).
    explicit RankedQuickSort(std::vector<int32_t> ranks);
    RankedQuickSort(std::vector<int32_t> ranks, Limits limits);

    // One plain partition of positions lo..hi; answers {j, i}: the left part ends at j, the
    // right part begins at i.
    std::pair<int32_t, int32_t> Partition(int32_t lo, int32_t hi);
    // Sorts all positions.
    void Sort();

    // For every position, where the element now there stood at the start; the sorter has no
    // use after this.
    std::vector<int32_t> TakeOrigins() { return std::move(origins_); }

private:
    struct Range {
        int32_t first;
        int32_t last;
        int32_t depth;  // plain partitions above it
    };

    // Runs with ties allowed: ranks that never fall, or never rise.
    enum class Run { Rising, Falling, Neither };

    // Fills sortedRanks_ and rankStart_; when the ranks are all distinct or all equal, puts
    // each element in its place at once instead and answers false.
    bool IndexSortedRanks();
    void Swap(int32_t a, int32_t b);
    // Which run first..last (first < last, not all equal) is; a look that finds neither is
    // charged to budget.
    Run FindRun(int32_t first, int32_t last, int64_t& budget) const;
    // How many ranks from first on equal the one at first, up to last.
    int32_t LeadingEquals(int32_t first, int32_t last) const;
    // Settle a rising run; a falling one as far as it keeps to a shape worked out here, the
    // range left is answered (first > last when none is).
    void SortRising(int32_t first, int32_t last);
    std::pair<int32_t, int32_t> SortFalling(int32_t first, int32_t last);
    // Settles first..last when its ranks are all distinct or all equal; false otherwise.
    bool Settle(int32_t first, int32_t last);
    void PlaceDistinct(int32_t first, int32_t last);
    void PlaceEqual(int32_t first, int32_t last);
    // Partitions lo..hi through the few elements at most (or at least) the pivot when that is
    // cheaper than a plain partition and workLeft allows it (and is charged); false otherwise.
    bool PartitionOnFew(int32_t lo, int32_t hi, int64_t& workLeft,
                        std::pair<int32_t, int32_t>& parts);
    std::pair<int32_t, int32_t> PartitionOnFewAtMost(int32_t lo, int32_t hi);
    // The partition loop, with scans that find their next stop as given:
    // leftStop(i, j) -> i, rightStop(i, j) -> j.
    template <typename LeftStop, typename RightStop>
    std::pair<int32_t, int32_t> PartitionWith(int32_t lo, int32_t hi, LeftStop leftStop,
                                              RightStop rightStop);
    std::pair<int32_t, int32_t> PartitionOnFewAtLeast(int32_t lo, int32_t hi);
    // Fills scratch_ with the positions in lo..hi of the elements of ranks from..to, in order.
    void CollectPositions(int32_t from, int32_t to, int32_t lo, int32_t hi);
    void SortSummarized(int32_t first, int32_t last);
    // Builds byRank_ and positions_ from the present order, on first need.
    void IndexByRank();

    std::vector<int32_t> ranks_;        // rank at each position
    std::vector<int32_t> origins_;      // element (its starting position) at each position
    std::vector<int32_t> sortedRanks_;  // rank at each position once sorted
    std::vector<int32_t> rankStart_;    // first sorted position of each rank; last entry: count
    // Built on first need: the elements by rank, and where each element is. A settled range
    // keeps its elements, so positions_ is kept up to date only in ranges still unsettled.
    std::vector<int32_t> byRank_;
    std::vector<int32_t> positions_;
    std::vector<int32_t> scratch_;
    Limits limits_;
};

}  // namespace rondeka
