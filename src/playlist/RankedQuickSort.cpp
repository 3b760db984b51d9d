#include "playlist/RankedQuickSort.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <tuple>

#include "playlist/SummarizedQuickSort.h"

namespace rondeka {
namespace {

// A range this short is partitioned plainly however deep it lies: it cannot cost much.
constexpr int32_t kShortRange = 32;

// Up to this many positions are put in order one by one rather than by std::sort.
constexpr size_t kFewPositions = 16;

// Writes to sorted[0..count) the elements of a range of count equal ranks in the order its
// sort leaves them. On entry the range's element at place q is source[from + q * step].
void SortEqualRanks(const int32_t* source, int32_t* sorted, int32_t count, int32_t from,
                    int32_t step) {
    while (count > 3) {
        // Every element stops both scans, so the partition swaps the ends inwards until the
        // scans cross: it reverses the range. The halves are then sorted apart, and an odd middle
        // element stays where it is.
        const int32_t top = from + (count - 1) * step;
        const int32_t half = count / 2;
        if (count % 2 == 1) sorted[half] = source[top - half * step];
        SortEqualRanks(source, sorted, half, top, -step);
        const int32_t rightBegin = count - half;
        sorted += rightBegin;
        from = top - rightBegin * step;
        step = -step;
        count = half;
    }
    // Up to three are only reversed.
    for (int32_t q = 0; q < count; ++q) sorted[q] = source[from + (count - 1 - q) * step];
}

// About what sorting count positions costs, in the units of one step of a scan.
int64_t SortingWork(int64_t count) {
    return count * static_cast<int64_t>(std::bit_width(static_cast<uint64_t>(count)));
}

}  // namespace

RankedQuickSort::Limits RankedQuickSort::Limits::For(size_t count) {
    const int32_t bits = static_cast<int32_t>(std::bit_width(count));
    // Random input keeps well within this depth; a partition on few elements is about as cheap
    // as a plain partition of a few elements, and lists nearly in order need about one per
    // element; a look for a run that finds none stops after a few elements on most input.
    return {3 * bits + 8, 8 * static_cast<int64_t>(count) * (bits + 1) + 1024,
            8 * static_cast<int64_t>(count) + 64};
}

RankedQuickSort::RankedQuickSort(std::vector<int32_t> ranks)
    : RankedQuickSort(std::move(ranks), Limits{0, 0, 0}) {
    limits_ = Limits::For(ranks_.size());
}

RankedQuickSort::RankedQuickSort(std::vector<int32_t> ranks, Limits limits)
    : ranks_(std::move(ranks)), origins_(ranks_.size()), limits_(limits) {
    std::iota(origins_.begin(), origins_.end(), 0);
}

bool RankedQuickSort::IndexSortedRanks() {
    const size_t count = ranks_.size();
    std::vector<int32_t> held(count, 0);
    int32_t top = -1;
    for (int32_t rank : ranks_) {
        if (rank < 0 || static_cast<size_t>(rank) >= count) {
            throw std::invalid_argument("rank outside 0..count-1");
        }
        ++held[rank];
        top = std::max(top, rank);
    }
    const auto used = static_cast<int32_t>(
        std::count_if(held.begin(), held.begin() + (top + 1), [](int32_t n) { return n > 0; }));
    if (used == static_cast<int32_t>(count)) {
        // Every rank from 0 to count-1 is held, each once: there is only one order.
        for (size_t p = 0; p < count; ++p) origins_[ranks_[p]] = static_cast<int32_t>(p);
        std::iota(ranks_.begin(), ranks_.end(), 0);
        return false;
    }
    if (used == 1) {
        PlaceEqual(0, static_cast<int32_t>(count) - 1);
        return false;
    }
    // Ranks nobody holds are squeezed out, so that distinct ranks in sorted order differ by
    // exactly one: a range of distinct ranks is then told by its first and last sorted rank.
    if (used != top + 1) {
        std::vector<int32_t> renumbered(static_cast<size_t>(top) + 1);
        int32_t next = 0;
        for (int32_t rank = 0; rank <= top; ++rank) {
            renumbered[rank] = next;
            if (held[rank] > 0) held[next++] = held[rank];
        }
        for (int32_t& rank : ranks_) rank = renumbered[rank];
    }
    rankStart_.resize(static_cast<size_t>(used) + 1);
    sortedRanks_.resize(count);
    int32_t place = 0;
    for (int32_t rank = 0; rank < used; ++rank) {
        rankStart_[rank] = place;
        for (const int32_t end = place + held[rank]; place < end; ++place) sortedRanks_[place] = rank;
    }
    rankStart_[used] = place;
    return true;
}

void RankedQuickSort::Swap(int32_t a, int32_t b) {
    std::swap(ranks_[a], ranks_[b]);
    std::swap(origins_[a], origins_[b]);
    if (!positions_.empty()) {
        positions_[origins_[a]] = a;
        positions_[origins_[b]] = b;
    }
}

template <typename LeftStop, typename RightStop>
std::pair<int32_t, int32_t> RankedQuickSort::PartitionWith(int32_t lo, int32_t hi,
                                                           LeftStop leftStop,
                                                           RightStop rightStop) {
    int32_t i = lo;
    int32_t j = hi;
    while (i <= j) {
        i = leftStop(i, j);
        j = rightStop(i, j);
        if (i <= j) {
            Swap(i, j);
            ++i;
            --j;
        }
    }
    return {j, i};
}

std::pair<int32_t, int32_t> RankedQuickSort::Partition(int32_t lo, int32_t hi) {
    // Each scan stops inside the range: the pivot's own rank, and every element swapped past
    // it, stops it.
    const int32_t pivot = ranks_[lo];
    return PartitionWith(
        lo, hi,
        [this, pivot](int32_t i, int32_t) {
            while (ranks_[i] < pivot) ++i;
            return i;
        },
        [this, pivot](int32_t, int32_t j) {
            while (ranks_[j] > pivot) --j;
            return j;
        });
}

void RankedQuickSort::Sort() {
    if (!IndexSortedRanks()) return;
    // The two parts of a partition are disjoint, so the order in which they are sorted does not
    // change the result. Taking the smaller one first keeps the stack short.
    std::vector<Range> pending{{0, static_cast<int32_t>(ranks_.size()) - 1, 0}};
    int64_t fewElementsWork = limits_.fewElementsWork;
    int64_t runLooks = limits_.runLooks;
    while (!pending.empty()) {
        Range range = pending.back();
        pending.pop_back();
        if (range.first >= range.last || Settle(range.first, range.last)) continue;
        if (runLooks > 0) {
            const Run run = FindRun(range.first, range.last, runLooks);
            if (run == Run::Rising) {
                SortRising(range.first, range.last);
                continue;
            }
            if (run == Run::Falling) {
                // What is left of it is partitioned here, not looked at again.
                std::tie(range.first, range.last) = SortFalling(range.first, range.last);
                if (range.first >= range.last || Settle(range.first, range.last)) continue;
            }
        }
        std::pair<int32_t, int32_t> parts;
        int32_t depth = range.depth;
        if (!PartitionOnFew(range.first, range.last, fewElementsWork, parts)) {
            if (depth >= limits_.plainDepth && range.last - range.first >= kShortRange) {
                SortSummarized(range.first, range.last);
                continue;
            }
            parts = Partition(range.first, range.last);
            ++depth;
        }
        const auto [j, i] = parts;
        Range left{range.first, j, depth};
        Range right{i, range.last, depth};
        if (j - range.first < range.last - i) std::swap(left, right);
        pending.push_back(left);   // the larger part waits
        pending.push_back(right);  // the smaller part goes next
    }
}

bool RankedQuickSort::Settle(int32_t first, int32_t last) {
    const int32_t lowest = sortedRanks_[first];
    const int32_t highest = sortedRanks_[last];
    if (highest - lowest == last - first) {
        PlaceDistinct(first, last);
        return true;
    }
    if (highest == lowest) {
        PlaceEqual(first, last);
        return true;
    }
    return false;
}

void RankedQuickSort::PlaceDistinct(int32_t first, int32_t last) {
    const int32_t lowest = sortedRanks_[first];
    const int32_t count = last - first + 1;
    scratch_.resize(static_cast<size_t>(count));
    for (int32_t p = first; p <= last; ++p) scratch_[ranks_[p] - lowest] = origins_[p];
    for (int32_t q = 0; q < count; ++q) {
        origins_[first + q] = scratch_[q];
        ranks_[first + q] = lowest + q;
    }
}

void RankedQuickSort::PlaceEqual(int32_t first, int32_t last) {
    const int32_t count = last - first + 1;
    if (count <= 3) {  // reversed: the ends swap, a middle one stays
        std::swap(origins_[first], origins_[last]);
        return;
    }
    scratch_.resize(static_cast<size_t>(count));
    SortEqualRanks(&origins_[first], scratch_.data(), count, 0, 1);
    std::copy(scratch_.begin(), scratch_.end(), origins_.begin() + first);
}

RankedQuickSort::Run RankedQuickSort::FindRun(int32_t first, int32_t last,
                                               int64_t& budget) const {
    int32_t p = first;
    while (p < last && ranks_[p + 1] == ranks_[p]) ++p;
    if (ranks_[p] < ranks_[p + 1]) {
        while (p < last && ranks_[p] <= ranks_[p + 1]) ++p;
        if (p == last) return Run::Rising;
    } else {
        while (p < last && ranks_[p] >= ranks_[p + 1]) ++p;
        if (p == last) return Run::Falling;
    }
    budget -= p - first + 1;
    return Run::Neither;
}

int32_t RankedQuickSort::LeadingEquals(int32_t first, int32_t last) const {
    int32_t p = first;
    while (p < last && ranks_[p + 1] == ranks_[first]) ++p;
    return p - first + 1;
}

void RankedQuickSort::SortRising(int32_t first, int32_t last) {
    while (first < last) {
        if (ranks_[first] == ranks_[last]) {
            PlaceEqual(first, last);
            return;
        }
        // The pivot is the smallest rank, and its equals lead the range: the right scan stops
        // only on them, the left one on every element, so the partition reverses them. Their
        // first half is the left part; an odd middle one stays in place; their second half
        // leads the right part, where the same happens again.
        int32_t equals = LeadingEquals(first, last);
        while (equals >= 2) {
            std::reverse(origins_.begin() + first, origins_.begin() + first + equals);
            const int32_t half = equals / 2;
            PlaceEqual(first, first + half - 1);
            first += equals - half;
            equals = half;
        }
        ++first;  // the smallest alone: both scans stop at it at once
    }
}

std::pair<int32_t, int32_t> RankedQuickSort::SortFalling(int32_t first, int32_t last) {
    const std::pair<int32_t, int32_t> settled{0, -1};
    while (first < last) {
        if (ranks_[first] == ranks_[last]) {
            PlaceEqual(first, last);
            return settled;
        }
        // The pivot is the largest rank: it and its equals stop the left scan, every element
        // stops the right one, so they trade places with the last elements pair by pair from
        // the outside in, and form the right part.
        const int32_t largest = LeadingEquals(first, last);
        if (2 * largest > last - first + 1) return {first, last};  // the scans meet in them
        for (int32_t t = 0; t < largest; ++t) Swap(first + t, last - t);
        PlaceEqual(last - largest + 1, last);
        last -= largest;
        // The front now holds the smallest ranks, rising, and the middle still falls. The
        // pivots come from the front, smallest first; while they are below the whole middle,
        // the right scan passes the middle at once, so the front settles as a rising run alone.
        const int32_t middle = first + largest;
        if (middle > last) {
            SortRising(first, last);
            return settled;
        }
        const int32_t shared = ranks_[last];  // the middle's smallest rank
        int32_t below = middle;
        while (below > first && ranks_[below - 1] == shared) --below;
        SortRising(first, below - 1);
        first = below;
        // The front may end with equals of the middle's last elements: the pivot among them
        // stops the right scan at those at the back first. With as many at the back as at the
        // front, the two groups trade places, the ones now in front are the left part, and
        // the rest falls again.
        const int32_t atFront = middle - below;
        if (atFront == 0) continue;
        if (ranks_[middle] == shared) {
            PlaceEqual(first, last);  // the middle is only these equals
            return settled;
        }
        int32_t atBack = 0;
        while (ranks_[last - atBack] == shared) ++atBack;
        if (atBack != atFront) return {first, last};
        for (int32_t t = 0; t < atBack; ++t) Swap(first + t, last - t);
        PlaceEqual(first, first + atBack - 1);
        first += atBack;
    }
    return settled;
}

bool RankedQuickSort::PartitionOnFew(int32_t lo, int32_t hi, int64_t& workLeft,
                                     std::pair<int32_t, int32_t>& parts) {
    const int32_t pivot = ranks_[lo];
    // The elements at most the pivot take the sorted places lo..atMostEnd-1, those at least
    // the pivot atLeastBegin..hi.
    const int32_t atMostEnd = std::min(rankStart_[pivot + 1], hi + 1);
    const int32_t atLeastBegin = std::max(rankStart_[pivot], lo);
    if (atMostEnd == lo + 1) {
        // The pivot alone is the smallest: both scans stop at it at once.
        parts = {lo - 1, lo + 1};
        return true;
    }
    if (atLeastBegin == hi) {
        // The pivot alone is the largest: it is swapped with the last element, then the left
        // scan runs up to it over all the others.
        Swap(lo, hi);
        parts = {hi - 1, hi};
        return true;
    }
    // Finding them reads their ranks' whole groups in the index, members settled elsewhere too.
    const int64_t atMostWork = rankStart_[pivot + 1] - rankStart_[sortedRanks_[lo]] +
                               SortingWork(atMostEnd - lo);
    const int64_t atLeastWork = rankStart_[sortedRanks_[hi] + 1] - rankStart_[pivot] +
                                SortingWork(hi + 1 - atLeastBegin);
    const bool fewAtMost = atMostWork <= atLeastWork;
    // The index is built on first need, over the whole list: only a long range pays for it at
    // once (on random keys, only short ranges have their pivot near an end).
    const int64_t indexWork = positions_.empty() ? static_cast<int64_t>(ranks_.size()) / 8 : 0;
    const int64_t work = (fewAtMost ? atMostWork : atLeastWork) + indexWork;
    // A plain partition steps about once per element of the range.
    if (work >= hi - lo + 1 || work > workLeft) return false;
    workLeft -= work;
    IndexByRank();
    parts = fewAtMost ? PartitionOnFewAtMost(lo, hi) : PartitionOnFewAtLeast(lo, hi);
    return true;
}

// The left scan steps over the few elements below the pivot and stops at every other one; the
// right scan stops only at the elements at most the pivot, so it jumps from one to the next.
// Both scans only ever meet elements no swap has moved yet, except where they cross.
std::pair<int32_t, int32_t> RankedQuickSort::PartitionOnFewAtMost(int32_t lo, int32_t hi) {
    const int32_t pivot = ranks_[lo];
    CollectPositions(sortedRanks_[lo], pivot, lo, hi);
    const std::vector<int32_t>& stops = scratch_;
    ptrdiff_t next = static_cast<ptrdiff_t>(stops.size()) - 1;
    return PartitionWith(
        lo, hi,
        [this, pivot](int32_t i, int32_t) {
            while (ranks_[i] < pivot) ++i;
            return i;
        },
        [&stops, &next](int32_t i, int32_t j) {
            while (next >= 0 && stops[next] > j) --next;
            // With no stop left between the scans, the right scan passes the element the left
            // one stopped at (it is greater than the pivot) and stops just before it.
            return next >= 0 && stops[next] >= i ? stops[next] : i - 1;
        });
}

// The mirror image: the left scan jumps between the few elements at least the pivot, the right
// scan steps over the few above it.
std::pair<int32_t, int32_t> RankedQuickSort::PartitionOnFewAtLeast(int32_t lo, int32_t hi) {
    const int32_t pivot = ranks_[lo];
    CollectPositions(pivot, sortedRanks_[hi], lo, hi);
    const std::vector<int32_t>& stops = scratch_;
    size_t next = 0;
    return PartitionWith(
        lo, hi,
        [&stops, &next](int32_t i, int32_t j) {
            while (next < stops.size() && stops[next] < i) ++next;
            // With no stop left between the scans, the left scan runs up to the element the
            // last swap put just after the right scan's place.
            return next < stops.size() && stops[next] <= j ? stops[next] : j + 1;
        },
        [this, pivot](int32_t, int32_t j) {
            while (ranks_[j] > pivot) --j;
            return j;
        });
}

void RankedQuickSort::CollectPositions(int32_t from, int32_t to, int32_t lo, int32_t hi) {
    scratch_.clear();
    for (int32_t k = rankStart_[from]; k < rankStart_[to + 1]; ++k) {
        const int32_t position = positions_[byRank_[k]];
        if (position >= lo && position <= hi) scratch_.push_back(position);
    }
    if (scratch_.size() > kFewPositions) {
        std::sort(scratch_.begin(), scratch_.end());
        return;
    }
    for (size_t k = 1; k < scratch_.size(); ++k) {
        const int32_t position = scratch_[k];
        size_t to = k;
        for (; to > 0 && scratch_[to - 1] > position; --to) scratch_[to] = scratch_[to - 1];
        scratch_[to] = position;
    }
}

void RankedQuickSort::IndexByRank() {
    if (!positions_.empty()) return;
    const size_t count = ranks_.size();
    positions_.resize(count);
    byRank_.resize(count);
    std::vector<int32_t> next(rankStart_.begin(), rankStart_.end() - 1);
    for (size_t p = 0; p < count; ++p) {
        byRank_[next[ranks_[p]]++] = origins_[p];
        positions_[origins_[p]] = static_cast<int32_t>(p);
    }
}

void RankedQuickSort::SortSummarized(int32_t first, int32_t last) {
    SummarizedQuickSort sorter({ranks_.begin() + first, ranks_.begin() + last + 1});
    sorter.Sort(0, last - first);
    const std::vector<int32_t> local = sorter.TakeOrigins();
    scratch_.resize(local.size());
    for (size_t q = 0; q < local.size(); ++q) scratch_[q] = origins_[first + local[q]];
    std::copy(scratch_.begin(), scratch_.end(), origins_.begin() + first);
    std::copy(sortedRanks_.begin() + first, sortedRanks_.begin() + last + 1, ranks_.begin() + first);
}

}  // namespace rondeka
