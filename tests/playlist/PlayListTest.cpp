/*
 * Checks that ResetPlayList empties a used list: the count and current index become 0, the bound
 * becomes 3 with four slots, and the current entry has no path.
 */
#include <gtest/gtest.h>

#include "playlist/PlayList.h"

namespace rondeka {
namespace {

TEST(PlayListTest, ResetLeavesRoomForThreeEntriesAndNothingLoaded) {
    PlayList list;
    list.PlayListCount = 5;
    list.CurrentIndex = 2;
    ResetPlayList(list);
    EXPECT_EQ(list.PlayListCount, 0);
    EXPECT_EQ(list.PlayListBound, 3);
    EXPECT_EQ(list.CurrentIndex, 0);
    ASSERT_EQ(list.entries.size(), 4u);
    EXPECT_TRUE(list.Current().FullPath.empty());
}

}  // namespace
}  // namespace rondeka
