#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "playlist/RankedQuickSort.h"
#include "playlist/SummarizedQuickSort.h"

namespace rondeka {
namespace {

using Ranks = std::vector<int32_t>;

// The play list's quicksort exactly as the procedure states it, on (rank, starting place)
// pairs, with a stack of pending ranges so that long lists in order do not overflow the call
// stack. Answers the starting place of the element that ends at each place.
Ranks PlainProcedure(const Ranks& ranks) {
    const int n = static_cast<int>(ranks.size());
    std::vector<std::pair<int32_t, int32_t>> e;
    for (int p = 0; p < n; ++p) e.push_back({ranks[p], p});
    std::vector<std::pair<int, int>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [lo, hi] = pending.back();
        pending.pop_back();
        if (lo >= hi) continue;
        const int32_t pivot = e[lo].first;
        int i = lo;
        int j = hi;
        while (i <= j) {
            while (e[i].first < pivot) ++i;
            while (e[j].first > pivot) --j;
            if (i <= j) {
                std::swap(e[i], e[j]);
                ++i;
                --j;
            }
        }
        pending.push_back({lo, j});
        pending.push_back({i, hi});
    }
    Ranks origins;
    for (const auto& element : e) origins.push_back(element.second);
    return origins;
}

Ranks Sorted(Ranks ranks, RankedQuickSort::Limits limits) {
    RankedQuickSort sorter(std::move(ranks), limits);
    sorter.Sort();
    return sorter.TakeOrigins();
}

// Ranks in 0..n-1 of one shape; keys gives how many distinct ones a shape draws from.
struct Shape {
    const char* name;
    std::function<Ranks(int n, int keys, std::mt19937&)> make;
};

int Draw(std::mt19937& random, int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
}

Ranks RandomRanks(int n, int keys, std::mt19937& random) {
    Ranks ranks(n);
    for (int32_t& rank : ranks) rank = Draw(random, keys);
    return ranks;
}

// Groups of equal ranks, one to four long, rising.
Ranks RisingGroups(int n, std::mt19937& random) {
    Ranks ranks;
    for (int32_t rank = 0; static_cast<int>(ranks.size()) < n; ++rank) {
        for (int k = 1 + Draw(random, 4); k > 0 && static_cast<int>(ranks.size()) < n; --k) {
            ranks.push_back(rank);
        }
    }
    return ranks;
}

const Shape kShapes[] = {
    {"random", RandomRanks},
    {"rising with ties",
     [](int n, int keys, std::mt19937& random) {
         Ranks ranks = RandomRanks(n, keys, random);
         std::sort(ranks.begin(), ranks.end());
         return ranks;
     }},
    {"falling with ties",
     [](int n, int keys, std::mt19937& random) {
         Ranks ranks = RandomRanks(n, keys, random);
         std::sort(ranks.rbegin(), ranks.rend());
         return ranks;
     }},
    {"rising groups", [](int n, int, std::mt19937& random) { return RisingGroups(n, random); }},
    {"falling groups",
     [](int n, int, std::mt19937& random) {
         Ranks ranks = RisingGroups(n, random);
         std::reverse(ranks.begin(), ranks.end());
         return ranks;
     }},
    {"up then down",
     [](int n, int, std::mt19937&) {
         Ranks ranks(n);
         for (int p = 0; p < n; ++p) ranks[p] = std::min(p, n - 1 - p);
         return ranks;
     }},
    {"nearly in order",
     [](int n, int keys, std::mt19937& random) {
         Ranks ranks = RandomRanks(n, keys, random);
         std::sort(ranks.begin(), ranks.end());
         for (int swaps = n / 16 + 1; swaps > 0 && n > 1; --swaps) {
             std::swap(ranks[Draw(random, n)], ranks[Draw(random, n)]);
         }
         return ranks;
     }},
    {"runs",  // rising, falling and level stretches of random lengths
     [](int n, int, std::mt19937& random) {
         Ranks ranks;
         while (static_cast<int>(ranks.size()) < n) {
             int32_t value = Draw(random, n);
             const int step = Draw(random, 3) - 1;
             for (int k = 1 + Draw(random, 12); k > 0 && static_cast<int>(ranks.size()) < n; --k) {
                 ranks.push_back(std::clamp(value, 0, n - 1));
                 value += step;
             }
         }
         return ranks;
     }},
};

// Each way of settling a range alone, with the others shut off, and all of them together.
struct Way {
    const char* name;
    std::function<RankedQuickSort::Limits(size_t count)> limits;
};

constexpr int32_t kNoDepthLimit = 1 << 30;
constexpr int64_t kNoWorkLimit = int64_t{1} << 60;

const Way kWays[] = {
    {"all", RankedQuickSort::Limits::For},
    {"plain partitions", [](size_t) { return RankedQuickSort::Limits{kNoDepthLimit, 0, 0}; }},
    {"summarized at once", [](size_t) { return RankedQuickSort::Limits{0, 0, 0}; }},
    {"few elements",
     [](size_t) { return RankedQuickSort::Limits{kNoDepthLimit, kNoWorkLimit, 0}; }},
    {"runs", [](size_t) { return RankedQuickSort::Limits{kNoDepthLimit, 0, kNoWorkLimit}; }},
};

testing::AssertionResult EveryWayMatchesThePlainProcedure(const Ranks& ranks) {
    const Ranks expected = PlainProcedure(ranks);
    for (const Way& way : kWays) {
        if (Sorted(ranks, way.limits(ranks.size())) != expected) {
            return testing::AssertionFailure() << "way: " << way.name;
        }
    }
    return testing::AssertionSuccess();
}

TEST(RankedQuickSortTest, MatchesThePlainProcedureOnEverySizeShapeAndWay) {
    std::mt19937 random(424242);
    for (int n = 0; n <= 300; ++n) {
        for (const Shape& shape : kShapes) {
            for (int keys : {1 + n % 5, n / 4 + 1, n}) {
                keys = std::min(keys, n);
                ASSERT_TRUE(EveryWayMatchesThePlainProcedure(shape.make(n, keys, random)))
                    << shape.name << ", n " << n << ", keys " << keys;
            }
        }
    }
}

TEST(RankedQuickSortTest, MatchesThePlainProcedureOnLongerLists) {
    std::mt19937 random(77);
    for (int n : {1000, 2500, 4099}) {
        for (const Shape& shape : kShapes) {
            for (int keys : {3, n / 50, n / 2}) {
                ASSERT_TRUE(EveryWayMatchesThePlainProcedure(shape.make(n, keys, random)))
                    << shape.name << ", n " << n << ", keys " << keys;
            }
        }
    }
}

// At the play list's full length the plain procedure takes too long on lists in order; the
// sort that scans through summaries makes exactly its moves in O(n log n) and stands in for it.
TEST(RankedQuickSortTest, MatchesTheSummarizedSortOnFullLists) {
    std::mt19937 random(5);
    const int n = 32767;
    for (const Shape& shape : kShapes) {
        for (int keys : {1, 100, n / 2}) {
            const Ranks ranks = shape.make(n, keys, random);
            SummarizedQuickSort reference(ranks);
            reference.Sort(0, n - 1);
            ASSERT_EQ(Sorted(ranks, RankedQuickSort::Limits::For(ranks.size())),
                      reference.TakeOrigins())
                << shape.name << ", keys " << keys;
        }
    }
}

TEST(RankedQuickSortTest, RanksNobodyHoldsChangeNothing) {
    EXPECT_EQ(Sorted({4, 0, 4, 2, 4}, RankedQuickSort::Limits::For(5)),
              Sorted({2, 0, 2, 1, 2}, RankedQuickSort::Limits::For(5)));
    RankedQuickSort outside({0, 2});
    EXPECT_THROW(outside.Sort(), std::invalid_argument);
}

}  // namespace
}  // namespace rondeka
