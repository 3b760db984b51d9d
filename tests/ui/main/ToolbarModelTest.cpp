/*
 * Checks ToolbarModel's fixed button table and the enabled, visible and pressed rules it derives
 * from a play list and a repeat mode. Buttons are reached 1-based through Button(i) or by their
 * case-sensitive key through ButtonByKey. ListOf builds a reset PlayList with only the count and
 * the current entry set, as UpdateToolbarButtons reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayList.h"
#include "ui/main/ToolbarModel.h"

namespace rondeka {
namespace {

PlayList ListOf(int count, int current) {
    PlayList list;
    // Reset first so every other field has its reset value; the two set here are int16_t, hence
    // the casts.
    ResetPlayList(list);
    list.PlayListCount = static_cast<int16_t>(count);
    list.CurrentIndex = static_cast<int16_t>(current);
    return list;
}

TEST(ToolbarModelTest, ButtonsInOrderWithKeysImagesAndTooltips) {
    ToolbarModel model;
    struct Expected {
        const char* key;
        int image;
        int tooltipChars;
    };
    // The table expects kButtonCount to be 16: separators, with an empty key and image 0, sit at
    // 1, 3, 8, 11 and 15.
    const std::vector<Expected> expected = {
        {"", 0, 0},          {"OpenDir", 1, 18}, {"", 0, 0},       {"PreFile", 2, 18},
        {"hidari", 8, 12},   {"migi", 9, 11},    {"NextFile", 5, 20}, {"", 0, 0},
        {"Replay", 10, 17},  {"Pause", 4, 3},    {"", 0, 0},       {"Temae", 11, 7},
        {"ShowList", 12, 8}, {"Config", 6, 2},   {"", 0, 0},       {"Exit", 7, 2},
    };
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        const ToolButton& b = model.Button(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Key, expected[i - 1].key);
        EXPECT_EQ(b.Image, expected[i - 1].image);
        EXPECT_EQ(b.Separator, b.Key.empty());
        // Tooltip lengths count characters, not UTF-8 bytes.
        int chars = 0;
        // UTF-8 continuation bytes start with bits 10, so counting the other bytes counts
        // characters; a three-byte Japanese character adds 1.
        for (unsigned char c : b.ToolTipText) chars += (c & 0xC0) != 0x80;
        EXPECT_EQ(chars, expected[i - 1].tooltipChars);
    }
    // Button 4 is PreFile; its tooltip keeps ASCII quotes and parentheses around the key names.
    EXPECT_EQ(model.Button(4).ToolTipText, "前へ(\"PageUp\"または\"-\")");
    // The buttons that hold a state, read as toggle buttons.
    std::vector<std::string> toggles;
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        if (model.Button(i).Toggle) toggles.push_back(model.Button(i).Key);
    }
    EXPECT_EQ(toggles, (std::vector<std::string>{"Pause", "Temae", "ShowList"}));
    EXPECT_THROW(model.ButtonByKey("exit"), std::out_of_range);  // keys are case-sensitive
}

TEST(ToolbarModelTest, EmptyListDisablesPlaybackButtonsAndReleasesPause) {
    ToolbarModel model;
    // Pressed before the update, to show that an empty list releases them.
    model.ButtonByKey("Pause").Value = 1;
    model.ButtonByKey("NextFile").Value = 1;
    model.UpdateToolbarButtons(ListOf(0, 0), 2);
    for (const char* key : {"PreFile", "hidari", "migi", "NextFile", "Replay", "Pause", "ShowList"}) {
        EXPECT_FALSE(model.ButtonByKey(key).Enabled) << key;
    }
    EXPECT_EQ(model.ButtonByKey("Pause").Value, 0);
    EXPECT_EQ(model.ButtonByKey("NextFile").Value, 0);
    for (const char* key : {"OpenDir", "Temae", "Config", "Exit"}) {
        EXPECT_TRUE(model.ButtonByKey(key).Enabled) << key;
    }
}

TEST(ToolbarModelTest, PreviousAndNextFollowThePlaceInTheList) {
    struct Case {
        int count, current, repeat;
        bool pre, next;
    };
    // Repeat mode 2 lets Next wrap from the last entry while 1 does not; current 0 on a five-entry
    // list means playing has not started, so only Next is enabled.
    for (const Case& c : std::vector<Case>{
             {5, 1, 0, false, true},   // first entry: no previous
             {5, 3, 0, true, true},
             {5, 5, 0, true, false},   // last entry without repeat all: no next
             {5, 5, 1, true, false},
             {5, 5, 2, true, true},    // repeat all wraps
             {1, 1, 0, false, false},
             {5, 0, 0, false, true},   // a list that has not started playing
         }) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.count << " repeat " << c.repeat);
        ToolbarModel model;
        // Starting from an empty list disables the playback buttons, so the second update has to
        // enable them again rather than keep them from construction.
        model.UpdateToolbarButtons(ListOf(0, 0), 0);
        model.UpdateToolbarButtons(ListOf(c.count, c.current), c.repeat);
        EXPECT_EQ(model.ButtonByKey("PreFile").Enabled, c.pre);
        EXPECT_EQ(model.ButtonByKey("NextFile").Enabled, c.next);
        for (const char* key : {"Replay", "Pause", "hidari", "migi", "ShowList"}) {
            EXPECT_TRUE(model.ButtonByKey(key).Enabled) << key;
        }
    }
}

TEST(ToolbarModelTest, HidingPlaybackButtonsHidesExitTooButLeavesTemaeAlone) {
    ToolbarModel model;
    // Hidden beforehand, so the check below shows ShowPlaybackButtons(false) neither shows it nor
    // hides it on its own account.
    model.ButtonByKey("Temae").Visible = false;  // whatever it was, hiding leaves it so
    model.ShowPlaybackButtons(false);
    // Hidden buttons are disabled as well; Exit goes with the playback buttons.
    for (const char* key : {"PreFile", "hidari", "migi", "NextFile", "Replay", "Pause", "Exit"}) {
        EXPECT_FALSE(model.ButtonByKey(key).Visible) << key;
        EXPECT_FALSE(model.ButtonByKey(key).Enabled) << key;
    }
    for (const char* key : {"OpenDir", "ShowList", "Config"}) {
        EXPECT_TRUE(model.ButtonByKey(key).Visible) << key;
        EXPECT_TRUE(model.ButtonByKey(key).Enabled) << key;
    }
    EXPECT_FALSE(model.ButtonByKey("Temae").Visible);

    // Showing again makes every button visible and enabled, Temae included.
    model.ShowPlaybackButtons(true);
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        EXPECT_TRUE(model.Button(i).Visible) << i;
        EXPECT_TRUE(model.Button(i).Enabled) << i;
    }
}

}  // namespace
}  // namespace rondeka
