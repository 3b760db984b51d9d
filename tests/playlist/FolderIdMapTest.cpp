#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "playlist/FolderIdMap.h"

namespace rondeka {
namespace {

// Random inserts, look-ups and erasures against std::unordered_map: few distinct ids, so that
// runs of neighbouring slots form, wrap around the end and are cut by erasures.
TEST(FolderIdMapTest, HoldsWhatStdUnorderedMapHoldsThroughInsertsAndErasures) {
    std::mt19937 random(7);
    for (const int distinct : {40, 300, 5000}) {
        FolderIdMap<int> map;
        std::unordered_map<FolderId, int, FolderIdHash> expected;
        std::uniform_int_distribution<int> pick(0, distinct - 1);
        std::uniform_int_distribution<int> action(0, 2);
        for (int step = 0; step < 20000; ++step) {
            // Two devices with the same inode numbers: the device counts as much as the inode.
            const int n = pick(random);
            const FolderId id{static_cast<dev_t>(n % 2), static_cast<ino_t>(n / 2)};
            switch (action(random)) {
                case 0: {
                    bool inserted = false;
                    map.Get(id, inserted) = step;
                    EXPECT_EQ(inserted, expected.count(id) == 0);
                    expected[id] = step;
                    break;
                }
                case 1:
                    map.Erase(id);
                    expected.erase(id);
                    break;
                default: {
                    const int* found = map.Find(id);
                    const auto want = expected.find(id);
                    ASSERT_EQ(found != nullptr, want != expected.end()) << step;
                    if (found != nullptr) {
                        EXPECT_EQ(*found, want->second);
                    }
                }
            }
            ASSERT_EQ(map.size(), expected.size());
        }
        for (const auto& [id, value] : expected) {
            const int* found = map.Find(id);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, value);
        }
        map.Clear();
        EXPECT_EQ(map.Find(expected.begin()->first), nullptr);
    }
}

}  // namespace
}  // namespace rondeka
