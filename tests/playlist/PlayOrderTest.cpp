/*
 * Tests the play orders on lists laid out as the code keeps them, with entries in slots 1 to
 * PlayListCount and slot 0 left blank. Sorting through SortPlayList, OrderPlayList and
 * PartitionPlayList is compared entry by entry against ReferenceSort, a plain recursive quicksort,
 * so even the final places of tied entries must agree. Keyed builds entries that differ only in
 * the sort key and carry a tag in their other fields, which tells tied entries apart. Shuffling is
 * driven by scripted draws from Script, and bad orders and bad draws are checked for their reports
 * and errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/errors/RuntimeError.h"
#include "core/settings/SettingModes.h"
#include "playlist/PlayList.h"
#include "playlist/PlayOrder.h"
#include "support/FakeUserInterface.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;

// Builds a list with the given entries in slots 1..n, slot 0 blank and PlayListBound at least 3,
// so entries holds bound + 1 slots; two entries give bound 3 and four slots: blank, e1, e2, blank.
PlayList MakeList(std::vector<PlayListEntry> entries) {
    PlayList list;
    list.PlayListCount = static_cast<int16_t>(entries.size());
    list.PlayListBound = static_cast<int16_t>(std::max<size_t>(3, entries.size()));
    list.entries.assign(list.PlayListBound + 1, PlayListEntry{});
    std::move(entries.begin(), entries.end(), list.entries.begin() + 1);
    return list;
}

// Collects the paths of slots 1..PlayListCount only, so the blank padding slots past the count
// never show up.
std::vector<std::string> Paths(const PlayList& list) {
    std::vector<std::string> paths;
    for (int i = 1; i <= list.PlayListCount; ++i) paths.push_back(list.entries[i].FullPath);
    return paths;
}

// Copies slots 1..PlayListCount, for comparing with SameEntries.
std::vector<PlayListEntry> Listed(const PlayList& list) {
    return {list.entries.begin() + 1, list.entries.begin() + 1 + list.PlayListCount};
}

// Compares entries in order by path, date text and size only; lists of different lengths fail at
// once.
bool SameEntries(const std::vector<PlayListEntry>& a, const std::vector<PlayListEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t n = 0; n < a.size(); ++n) {
        if (a[n].FullPath != b[n].FullPath || a[n].DateText != b[n].DateText ||
            a[n].FileSize != b[n].FileSize) {
            return false;
        }
    }
    return true;
}

// The quicksort exactly as the procedure states it, on a plain array, for comparison.
bool Before(const PlayListEntry& a, const PlayListEntry& b, SortKey key, SortDirection dir) {
    // Three-way result on the chosen key: -1, 0 or 1 for sizes, and std::string::compare for
    // texts, which orders by unsigned byte value, so upper case sorts before lower case and a
    // prefix before any longer text that starts with it.
    int order = 0;
    switch (key) {
        case SortKey::FileSize:
            // Compares with < and > rather than by subtracting, so sizes at the ends of the signed
            // range cannot overflow.
            order = a.FileSize < b.FileSize ? -1 : a.FileSize > b.FileSize ? 1 : 0;
            break;
        case SortKey::DateText:
            order = a.DateText.compare(b.DateText);
            break;
        case SortKey::FullPath:
            order = a.FullPath.compare(b.FullPath);
            break;
    }
    // Descending flips which sign counts, and equal keys are never before each other in either
    // direction, so both scans stop on ties.
    return dir == SortDirection::Ascending ? order < 0 : order > 0;
}

// One Hoare partition step on e[lo..hi] around the key of e[lo], returned as {j, i}: afterwards
// lo..j holds nothing after the pivot and i..hi nothing before it. Ties are swapped too: two equal
// entries at lo = 1, hi = 2 stop both scans at once, are swapped, and the step ends with j = 1, i
// = 2 and the pair reversed.
std::pair<int, int> ReferencePartition(std::vector<PlayListEntry>& e, SortKey key,
                                       SortDirection dir, int lo, int hi) {
    int i = lo;
    int j = hi;
    // The pivot is a copy because the swaps below can move the entry at lo.
    const PlayListEntry pivot = e[lo];
    while (i <= j) {
        while (Before(e[i], pivot, key, dir)) ++i;
        while (Before(pivot, e[j], key, dir)) --j;
        if (i <= j) {
            std::swap(e[i], e[j]);
            ++i;
            --j;
        }
    }
    // j and i can end two apart when the last swap is of one entry with itself, which leaves a
    // settled middle entry between the two ranges.
    return {j, i};
}

// Recurses on both sides of the partition; the lo >= hi check stops empty and one-entry ranges,
// including those where j fell below lo.
void ReferenceSort(std::vector<PlayListEntry>& e, SortKey key, SortDirection dir, int lo, int hi) {
    if (lo >= hi) return;
    auto [j, i] = ReferencePartition(e, key, dir, lo, hi);
    ReferenceSort(e, key, dir, lo, j);
    ReferenceSort(e, key, dir, i, hi);
}

// Tests pick the key by trial % 3 and the direction by (trial / 3) % 2, so the order of these
// arrays decides which pairs get tried.
const SortKey kKeys[] = {SortKey::DateText, SortKey::FileSize, SortKey::FullPath};
const SortDirection kDirections[] = {SortDirection::Ascending, SortDirection::Descending};

// An entry whose `key` field holds value and whose other fields hold the tag that tells it
// apart.
PlayListEntry Keyed(SortKey key, int value, int tag) {
    // Texts that differ in case, length, prefix and in bytes outside plain letters, chosen by
    // value % 8.
    static const char* const kTexts[] = {"/m/a",  "/m/B", "/m/a/b", "/m/\xc3\xa9",
                                         "/m/ab", "/m/A", "/m/",    "/m/\x7f"};
    PlayListEntry entry;
    entry.FullPath = "/tag/" + std::to_string(tag);
    // The date text holds only the tag's last digit, so tags 1 and 11 share it; the path and size
    // still tell them apart.
    entry.DateText = "2000010100000" + std::to_string(tag % 10);
    entry.FileSize = tag;
    switch (key) {
        case SortKey::FileSize:
            entry.FileSize = value - 2;  // negative sizes too, to check the signed compare
            break;
        case SortKey::DateText:
            // Fourteen digits for the values used here, so text order is number order: value 5
            // gives 20000000000005.
            entry.DateText = std::to_string(20000000000000LL + value);
            break;
        case SortKey::FullPath:
            // value % 8 picks the text and value / 8 adds that many z's: value 9 gives /m/B
            // followed by one z.
            entry.FullPath = kTexts[value % 8] + std::string(static_cast<size_t>(value / 8), 'z');
            break;
    }
    return entry;
}

TEST(PlayOrderTest, EqualKeysEndWhereTheProcedurePutsThem) {
    // Found as e1..en, all keys equal -> play order by found number.
    const std::vector<std::vector<int>> expected = {{1}, {2, 1}, {3, 2, 1}, {3, 4, 1, 2}};
    // With four tied entries the first partition swaps e1 with e4 and e2 with e3, then each half
    // swaps its own pair, giving 3, 4, 1, 2.
    for (SortKey key : kKeys) {
        for (SortDirection dir : kDirections) {
            for (const std::vector<int>& order : expected) {
                std::vector<PlayListEntry> entries;
                for (size_t n = 1; n <= order.size(); ++n) {
                    entries.push_back(Keyed(key, 5, static_cast<int>(n)));
                }
                PlayList list = MakeList(entries);
                SortPlayList(list, key, dir, 1, list.PlayListCount);
                std::vector<PlayListEntry> wanted;
                // order holds found numbers counting from 1, hence the n - 1.
                for (int n : order) wanted.push_back(entries[n - 1]);
                EXPECT_TRUE(SameEntries(Listed(list), wanted))
                    << "key " << static_cast<int>(key) << " dir " << static_cast<int>(dir) << " n "
                    << order.size();
            }
        }
    }
}

TEST(PlayOrderTest, SmallestFirstWithTies) {
    FakeUserInterface ui;
    // a and c tie at size 3; the pivot a is swapped out to slot 4 while c stays as the settled
    // middle in slot 3, so c plays before a.
    PlayList list = MakeList({{"a", "", 3}, {"b", "", 1}, {"c", "", 3}, {"d", "", 2}});
    OrderPlayList(list, play_order::kSmallestFirst, ui);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"b", "d", "c", "a"}));
}

// By bytes, B comes before a, a.mp comes before a.mp3 as its prefix, and the path with bytes above
// plain ASCII comes last.
TEST(PlayOrderTest, FullPathOrderComparesBytes) {
    FakeUserInterface ui;
    const std::vector<PlayListEntry> found = {
        {"/m/a.mp3", "", 0}, {"/m/\xc3\xa9.mp3", "", 0}, {"/m/B.mp3", "", 0}, {"/m/a.mp", "", 0}};
    PlayList ascending = MakeList(found);
    OrderPlayList(ascending, play_order::kPathAscending, ui);
    const std::vector<std::string> byBytes = {"/m/B.mp3", "/m/a.mp", "/m/a.mp3", "/m/\xc3\xa9.mp3"};
    EXPECT_EQ(Paths(ascending), byBytes);

    PlayList descending = MakeList(found);
    OrderPlayList(descending, play_order::kPathDescending, ui);
    // No two paths tie, so descending must be the exact reverse.
    EXPECT_EQ(Paths(descending), std::vector<std::string>(byBytes.rbegin(), byBytes.rend()));
}

TEST(PlayOrderTest, DateAndSizeOrders) {
    FakeUserInterface ui;
    const std::vector<PlayListEntry> found = {{"/old", "20190101120000", 50},
                                              {"/new", "20240101120000", 10},
                                              {"/mid", "20200101120000", 99}};
    const struct {
        int16_t order;
        std::vector<std::string> paths;
    } cases[] = {
        {play_order::kNewestFirst, {"/new", "/mid", "/old"}},
        {play_order::kOldestFirst, {"/old", "/mid", "/new"}},
        {play_order::kLargestFirst, {"/mid", "/old", "/new"}},
        {play_order::kSmallestFirst, {"/new", "/old", "/mid"}},
    };
    for (const auto& c : cases) {
        PlayList list = MakeList(found);
        OrderPlayList(list, c.order, ui);
        // For example, sizes 50, 10 and 99 give /mid, /old, /new for largest first.
        EXPECT_EQ(Paths(list), c.paths) << c.order;
    }
    // Two files of the same second play in the reverse of the order found.
    PlayList same = MakeList({{"/first", "20200101120000", 1}, {"/second", "20200101120000", 2}});
    // The equal date texts tie, and like two tied entries in the reference partition they end up
    // swapped.
    OrderPlayList(same, play_order::kNewestFirst, ui);
    EXPECT_EQ(Paths(same), (std::vector<std::string>{"/second", "/first"}));
    // None of the valid orders reports anything to the user.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(PlayOrderTest, OneEntryIsLeftAloneByEveryOrder) {
    FakeUserInterface ui;
    // Every valid order, the random one included, must leave a single entry where it is and must
    // not touch slot 0.
    for (int16_t order = 0; order < play_order::kCount; ++order) {
        PlayList list = MakeList({{"/only", "20200101120000", 5}});
        OrderPlayList(list, order, ui);
        EXPECT_EQ(Paths(list), std::vector<std::string>{"/only"}) << order;
        EXPECT_TRUE(list.entries[0].FullPath.empty());
    }
}

TEST(PlayOrderTest, OrderOutsideTheRangeIsReportedAndChangesNothing) {
    // kCount is one past the last valid order, and -1 is below the first.
    for (int16_t order : {int16_t{play_order::kCount}, int16_t{-1}}) {
        FakeUserInterface ui;
        PlayList list = MakeList({{"/b", "", 2}, {"/a", "", 1}});
        OrderPlayList(list, order, ui);
        // The list stays as found, and exactly one error message with a single OK button is shown,
        // its text matched exactly.
        EXPECT_EQ(Paths(list), (std::vector<std::string>{"/b", "/a"}));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "順序選択ｴﾗｰ");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(ui.messages[0].defaultButton, MessageAnswer::Ok);
    }
}

// Returns a draw source that hands out the given values in order, one per call; the lambda owns
// its own copy of the deque, and a test must script at least as many values as the shuffle draws.
std::function<float()> Script(std::deque<float> values) {
    return [values]() mutable {
        float value = values.front();
        values.pop_front();
        return value;
    };
}

// With three entries a draw of 0.0 lands in slot 1, 0.5 in slot 2 and 0.99 in slot 3; a draw that
// hits a taken slot is drawn again.
TEST(ShufflePlayListTest, EachEntryTakesTheFirstFreeSlotDrawn) {
    PlayList list = MakeList({{"/e1", "", 0}, {"/e2", "", 0}, {"/e3", "", 0}});
    // e1 -> slot 2; e2 draws slot 2 again, then slot 1; e3 -> slot 3.
    ShufflePlayList(list, Script({0.5f, 0.5f, 0.0f, 0.99f}));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/e2", "/e1", "/e3"}));
}

TEST(ShufflePlayListTest, LargestDrawBelowOneTakesTheLastSlot) {
    PlayList list =
        MakeList({{"/e1", "", 0}, {"/e2", "", 0}, {"/e3", "", 0}, {"/e4", "", 0}, {"/e5", "", 0}});
    // With five entries the largest float below 1 still lands in slot 5, not past it, while 0.0,
    // 0.2, 0.4 and 0.6 fill slots 1 to 4.
    ShufflePlayList(list, Script({std::nextafter(1.0f, 0.0f), 0.0f, 0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/e2", "/e3", "/e4", "/e5", "/e1"}));
}

TEST(ShufflePlayListTest, DrawOutsideTheRangeIsRefusedAndLosesNothing) {
    PlayList list = MakeList({{"/e1", "", 0}, {"/e2", "", 0}, {"/e3", "", 0}});
    try {
        // 0.9 and 0.0 place e1 and e2 in slots 3 and 1; the draw 1.0 would name a slot past the
        // third, so the shuffle must throw the subscript error.
        ShufflePlayList(list, Script({0.9f, 0.0f, 1.0f}));
        FAIL() << "no failure";
    } catch (const RuntimeError& failure) {
        EXPECT_EQ(failure.code(), error_code::kSubscript);
    }
    // Although two entries were already placed, the list must come out in its found order, with no
    // entry lost or doubled.
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/e1", "/e2", "/e3"}));
}

TEST(ShufflePlayListTest, TwoShufflesGiveDifferentPermutations) {
    std::vector<PlayListEntry> found;
    for (int n = 0; n < 20; ++n) found.push_back({"/" + std::to_string(n), "", n});
    FakeUserInterface ui;
    PlayList first = MakeList(found);
    PlayList second = MakeList(found);
    OrderPlayList(first, play_order::kRandom, ui);
    OrderPlayList(second, play_order::kRandom, ui);
    // Twenty entries allow 20! orders, so two real shuffles that match are practically ruled out,
    // and a match fails the test.
    EXPECT_NE(Paths(first), Paths(second));
    // Sorted paths that equal the found ones show that every entry appears exactly once.
    std::vector<std::string> sorted = Paths(first);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> all = Paths(MakeList(found));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sorted, all);
}

TEST(SortPlayListTest, RangeOutsideTheArrayIsRefused) {
    PlayList list = MakeList({{"/a", "", 1}, {"/b", "", 0}});
    // hi = 10 is past both the count of 2 and the four slots, and the call must throw rather than
    // reach past the array.
    EXPECT_THROW(SortPlayList(list, SortKey::FileSize, SortDirection::Ascending, 1, 10),
                 RuntimeError);
}

// The fast sort against the plain procedure on many small lists full of ties, every key and
// direction, whole lists and sub-ranges alike.
TEST(SortPlayListTest, MatchesThePlainProcedureExactly) {
    // The fixed seed lets a failing trial number be rerun.
    std::mt19937 random(20240601);
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = std::uniform_int_distribution<int>(0, 60)(random);
        // trial % 5 picks the draw range, from all keys equal to nearly all different; n + 1 also
        // keeps the range non-empty when n is 0.
        const int distinct = std::vector<int>{1, 2, 3, 5, n + 1}[trial % 5];
        const SortKey key = kKeys[trial % 3];
        const SortDirection dir = kDirections[(trial / 3) % 2];
        std::vector<PlayListEntry> entries(1);  // slot 0
        for (int t = 1; t <= n; ++t) {
            entries.push_back(
                Keyed(key, std::uniform_int_distribution<int>(0, distinct - 1)(random), t));
        }
        int lo = 1;
        int hi = n;
        // Every fourth trial sorts a random sub-range lo..hi, and the entries outside it must stay
        // where they are.
        if (trial % 4 == 3 && n > 0) {
            lo = std::uniform_int_distribution<int>(1, n)(random);
            hi = std::uniform_int_distribution<int>(lo, n)(random);
        }
        std::vector<PlayListEntry> expected = entries;
        ReferenceSort(expected, key, dir, lo, hi);
        PlayList list = MakeList({entries.begin() + 1, entries.end()});
        SortPlayList(list, key, dir, lo, hi);
        // MakeList pads the list to at least four slots, so it is cut back to the size of entries
        // before comparing: with n = 1 the list holds 4 slots against 2.
        list.entries.resize(entries.size());
        ASSERT_TRUE(SameEntries(list.entries, expected)) << "trial " << trial;
    }
}

// Long runs, where the scans go far and the fast sort leans on its tree.
TEST(SortPlayListTest, MatchesThePlainProcedureOnOrderedRuns) {
    const int n = 1000;
    const std::vector<std::function<int(int)>> shapes = {
        [](int p) { return p; },                      // sorted
        [](int p) { return n - p; },                  // reversed
        [](int p) { return p / 2; },                  // sorted, every key twice
        [](int) { return 7; },                        // all equal
        [](int p) { return p < n / 2 ? p : n - p; },  // up then down
        [](int p) { return (p * 7919) % 13; },        // few keys, scattered
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (SortKey key : kKeys) {
            for (SortDirection dir : kDirections) {
                std::vector<PlayListEntry> entries(1);
                for (int p = 1; p <= n; ++p) entries.push_back(Keyed(key, shapes[s](p), p));
                std::vector<PlayListEntry> expected = entries;
                // On ascending input each pivot is the smallest entry, so ReferenceSort recurses
                // about n deep here.
                ReferenceSort(expected, key, dir, 1, n);
                PlayList list = MakeList({entries.begin() + 1, entries.end()});
                SortPlayList(list, key, dir, 1, n);
                list.entries.resize(entries.size());
                ASSERT_TRUE(SameEntries(list.entries, expected))
                    << "shape " << s << " key " << static_cast<int>(key) << " dir "
                    << static_cast<int>(dir);
            }
        }
    }
}

// Lists made of runs that rise, fall or stay level, of random lengths: parts of the list get
// settled as whole runs while their neighbours are still being partitioned.
TEST(SortPlayListTest, MatchesThePlainProcedureOnMixedRuns) {
    // The fixed seed gives 60 lists of 200 to 1500 entries each.
    std::mt19937 random(99);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = std::uniform_int_distribution<int>(200, 1500)(random);
        const SortKey key = kKeys[trial % 3];
        const SortDirection dir = kDirections[(trial / 3) % 2];
        std::vector<PlayListEntry> entries(1);
        int value = 500;
        // Stops once entries holds slot 0 plus n entries; a run cut short by the end is simply
        // shorter.
        while (static_cast<int>(entries.size()) <= n) {
            const int length = std::uniform_int_distribution<int>(1, 120)(random);
            const int step = std::uniform_int_distribution<int>(-1, 1)(random);
            // Each run starts from a fresh value and then rises, falls or stays level by step.
            value = std::uniform_int_distribution<int>(100, 900)(random);
            for (int k = 0; k < length && static_cast<int>(entries.size()) <= n; ++k) {
                // The tag is the entry's found place, 1..n.
                entries.push_back(Keyed(key, value, static_cast<int>(entries.size())));
                value += step;
            }
        }
        std::vector<PlayListEntry> expected = entries;
        ReferenceSort(expected, key, dir, 1, n);
        PlayList list = MakeList({entries.begin() + 1, entries.end()});
        SortPlayList(list, key, dir, 1, n);
        list.entries.resize(entries.size());
        ASSERT_TRUE(SameEntries(list.entries, expected)) << "trial " << trial;
    }
}

// Every sorting order, through OrderPlayList, against the plain procedure at every length up to
// a few hundred, with keys drawn from few or many values, found in random order, in order or in
// reverse order.
TEST(SortPlayListTest, EveryOrderMatchesThePlainProcedureAtEveryLength) {
    // Order numbers 2 to 7 with the key and direction each one must sort by: newest first sorts
    // dates descending, smallest first sorts sizes ascending.
    const struct {
        int16_t order;
        SortKey key;
        SortDirection dir;
    } orders[] = {
        {2, SortKey::DateText, SortDirection::Descending},
        {3, SortKey::DateText, SortDirection::Ascending},
        {4, SortKey::FileSize, SortDirection::Descending},
        {5, SortKey::FileSize, SortDirection::Ascending},
        {6, SortKey::FullPath, SortDirection::Ascending},
        {7, SortKey::FullPath, SortDirection::Descending},
    };
    std::mt19937 random(31);
    FakeUserInterface ui;
    for (int n = 0; n <= 240; ++n) {
        for (const auto& o : orders) {
            // n % 6 picks how many distinct keys there are, from all equal to all different, and n
            // % 3 below picks random, ascending or descending found order.
            const int distinct = std::vector<int>{1, 2, 3, n / 8 + 1, n / 2 + 1, n + 1}[n % 6];
            std::vector<int> values(n);
            for (int& value : values) {
                value = std::uniform_int_distribution<int>(0, distinct - 1)(random);
            }
            if (n % 3 == 1) std::sort(values.begin(), values.end());
            if (n % 3 == 2) std::sort(values.rbegin(), values.rend());
            std::vector<PlayListEntry> entries(1);  // slot 0
            for (int t = 1; t <= n; ++t) entries.push_back(Keyed(o.key, values[t - 1], t));
            std::vector<PlayListEntry> expected = entries;
            ReferenceSort(expected, o.key, o.dir, 1, n);
            PlayList list = MakeList({entries.begin() + 1, entries.end()});
            OrderPlayList(list, o.order, ui);
            list.entries.resize(entries.size());
            ASSERT_TRUE(SameEntries(list.entries, expected)) << "order " << o.order << " n " << n;
        }
    }
    // No valid order may report a message on any of these lists.
    EXPECT_TRUE(ui.messages.empty());
}

// Sizes over the whole signed range, extremes included, drawn from a pool so that many tie.
TEST(SortPlayListTest, SizesOverTheWholeRangeMatchThePlainProcedure) {
    std::mt19937 random(8);
    // Both ends of the signed range and their neighbours come first, then random 32-bit values
    // cast to signed, about half of them negative; 3000 entries drawn from 500 values make many
    // ties.
    std::vector<int32_t> pool = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    while (pool.size() < 500) pool.push_back(static_cast<int32_t>(random()));
    for (SortDirection dir : kDirections) {
        std::vector<PlayListEntry> entries(1);
        for (int t = 1; t <= 3000; ++t) {
            // Key value 0 is replaced by the drawn size; the tag still tells the entries apart.
            PlayListEntry entry = Keyed(SortKey::FileSize, 0, t);
            entry.FileSize = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
            entries.push_back(entry);
        }
        std::vector<PlayListEntry> expected = entries;
        ReferenceSort(expected, SortKey::FileSize, dir, 1, 3000);
        PlayList list = MakeList({entries.begin() + 1, entries.end()});
        SortPlayList(list, SortKey::FileSize, dir, 1, 3000);
        list.entries.resize(entries.size());
        EXPECT_TRUE(SameEntries(list.entries, expected)) << static_cast<int>(dir);
    }
}

// One partition call must leave the same array and return the same j and i as the reference step,
// on ranges where lo <= hi.
TEST(PartitionPlayListTest, MatchesThePlainProcedureStep) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = std::uniform_int_distribution<int>(1, 40)(random);
        const SortKey key = kKeys[trial % 3];
        const SortDirection dir = kDirections[(trial / 3) % 2];
        std::vector<PlayListEntry> entries(1);
        for (int t = 1; t <= n; ++t) {
            entries.push_back(Keyed(key, std::uniform_int_distribution<int>(0, 3)(random), t));
        }
        const int lo = std::uniform_int_distribution<int>(1, n)(random);
        const int hi = std::uniform_int_distribution<int>(lo, n)(random);
        std::vector<PlayListEntry> expected = entries;
        auto [j, i] = ReferencePartition(expected, key, dir, lo, hi);
        PlayList list = MakeList({entries.begin() + 1, entries.end()});
        PartitionResult result = PartitionPlayList(list, key, dir, lo, hi);
        list.entries.resize(entries.size());
        ASSERT_EQ(result.j, j) << "trial " << trial;
        ASSERT_EQ(result.i, i) << "trial " << trial;
        ASSERT_TRUE(SameEntries(list.entries, expected)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace rondeka
