/*
 * Tests the built-in media type table and the name helpers that decide whether a file can be
 * played. The checks cover the fourteen groups with their enabled flags and extensions,
 * CanPlayFile matching a name against the groups and the user's own extension list, and the text
 * helpers GetExtension, FileNameOf, InExtensionList and SplitText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaTypeTable.h"
#include "core/Settings.h"

namespace rondeka {
namespace {

TEST(MediaTypeTableTest, FillsTheFourteenGroupsInRowOrder) {
    MediaTypeTable table;
    // The flags are set to the opposite of their built-in values first, so the expected enabled
    // string shows InitMediaTypeTable overwrites them.
    table[0].Enabled = false;
    table[9].Enabled = true;
    InitMediaTypeTable(table);
    std::string captions;
    std::string enabled;
    std::string extensions;
    for (const MediaTypeGroup& group : table) {
        captions += group.Caption + " ";
        enabled += group.Enabled ? "1" : "0";
        ASSERT_GE(group.ExtensionCount, 1);
        // Each group has eleven slots, and those past ExtensionCount must be empty.
        for (int slot = 0; slot < 11; ++slot) {
            if (slot < group.ExtensionCount) {
                extensions += group.Extensions[slot];
            } else {
                EXPECT_TRUE(group.Extensions[slot].empty()) << group.Caption << slot;
            }
        }
        // Slots of one group join with no separator and a blank ends each group, so ".MID.RMI" is
        // one group with two extensions.
        extensions += " ";
    }
    EXPECT_EQ(captions, "AVI MPG MOV MP3 WAV MP2 MID AU AIF IVF ASF QT MPEG MPE ");
    // One digit per group in row order: AVI through AIF are on, IVF, ASF and QT are off, MPEG and
    // MPE are on.
    EXPECT_EQ(enabled, "11111111100011");
    EXPECT_EQ(extensions,
              ".AVI .MPG .MOV .MP3 .WAV .MP2 .MID.RMI .AU.SND .AIF.AIFC.AIFF .IVF .ASF .QT .MPEG "
              ".MPE.MPV2.ENC.M1V.MPA ");
}

class CanPlayFileTest : public ::testing::Test {
protected:
    // Each test starts from the built-in table and default-constructed settings.
    CanPlayFileTest() { InitMediaTypeTable(table); }

    MediaTypeGroup& Group(const std::string& caption) {
        for (MediaTypeGroup& group : table) {
            if (group.Caption == caption) return group;
        }
        // Throws so a misspelt caption fails the test, since the function has no group to return.
        throw std::logic_error("no group " + caption);
    }

    MediaTypeTable table;
    Settings settings;
};

TEST_F(CanPlayFileTest, MatchesTheExtensionOfEnabledGroupsInAnyLetterCase) {
    struct Case {
        std::string name;
        bool playable;
    };
    // The text after the last dot is compared with every slot of the enabled groups, ignoring
    // letter case. Bytes before that dot play no part, and an extension must equal a slot exactly,
    // so "av" and "avix" miss.
    const Case cases[] = {
        {"clip.avi", true},
        {"CLIP.AvI", true},
        {"movie.tar.AVI", true},  // the last extension counts
        {".MOV", true},
        {"sound.AIFF", true},  // a group's later slots count too
        {"x.mpa", true},
        {"clip.avi.txt", false},
        {"noextension", false},
        {"endsWithDot.", false},
        {"", false},
        {"clip.ivf", false},  // IVF is off in the built-in table
        {"clip.av", false},
        {"clip.avix", false},
        {"\xFF\xFE\xE5\x8B.avi", true},  // bytes that are not UTF-8 do not matter
        {"clip.\xFF", false},
        {"clip.\xC3\xA4vi", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanPlayFile(c.name, table, settings), c.playable) << c.name;

    // Switching the group off after the table is built shows Enabled is read on every call.
    Group("MOV").Enabled = false;
    EXPECT_FALSE(CanPlayFile(".MOV", table, settings));
    EXPECT_FALSE(CanPlayFile("a.mov", table, settings));
}

TEST_F(CanPlayFileTest, TheUsersListComesBeforeTheGroups) {
    struct Case {
        bool enableUsrOptExt;
        std::string usrOptExt;
        std::string name;
        bool playable;
    };
    // With the list on, an extension named in it plays even when its group is off. One the list
    // does not name falls back to the groups, where MP3 is off.
    const Case cases[] = {
        {true, "OGG,MP3,FLAC", "song.mp3", true},  // MP3 is off below: the list still counts
        {true, "OGG,FLAC", "song.mp3", false},
        {true, "OGG, FLAC", "a.flac", false},  // a blank is part of the item
        {true, "OGG, FLAC", "a.ogg", true},
        {true, "ogg", "a.OGG", true},        // letter case is free on both sides
        {false, "OGG,MP3", "a.ogg", false},  // a switched-off list is ignored
        {false, "OGG,MP3", "song.mp3", false},
        {true, "MP3,AVI", "a.mp3,avi", false},  // only a whole item matches
        {true, "", "a.", false},
        {true, "A,,B", "x.", false},
    };
    // MP3 is switched off so the first two cases tell the list's answer apart from the group's.
    Group("MP3").Enabled = false;
    for (const Case& c : cases) {
        // Both settings are set on every pass, so no case sees the previous case's list.
        settings.EnableUsrOptExt = c.enableUsrOptExt;
        settings.UsrOptExt = c.usrOptExt;
        EXPECT_EQ(CanPlayFile(c.name, table, settings), c.playable)
            << c.name << " with " << c.usrOptExt << (c.enableUsrOptExt ? " on" : " off");
    }
}

TEST(MediaTypeTextTest, GetExtension) {
    // The extension is the text after the last dot, without the dot; a name with no dot or ending
    // in one gives an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"name", ""},
        {"name.", ""},
        {"a.b.Cd", "Cd"},
        {".MOV", "MOV"},
        {"..", ""},
        {"a.\xFF\xFE", "\xFF\xFE"},
    };
    for (const auto& [name, extension] : cases) EXPECT_EQ(GetExtension(name), extension) << name;
}

TEST(MediaTypeTextTest, FileNameOf) {
    // The name is the text after the last slash, and a path ending in a slash gives an empty one.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"/media/videos/", ""},
        {"clip.avi", "clip.avi"},
        {"/media/videos/clip.avi", "clip.avi"},
        {"/clip.avi", "clip.avi"},
        {"/", ""},
        {"dir\\clip.avi", "dir\\clip.avi"},  // a backslash is part of a name here
        {"/m\xFF/\xFE.avi", "\xFE.avi"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(FileNameOf(path), name) << path;
}

TEST(MediaTypeTextTest, InExtensionListMatchesWholeItemsOnly) {
    struct Case {
        const char* ext;
        const char* list;
        bool found;
    };
    // Items are compared whole and without regard to letter case, with blanks kept. "A,B" is not
    // found in "A,B", since the list is taken as the items between its commas.
    const Case cases[] = {
        {"MP3", "OGG,MP3", true},     {"mp3", "OGG,MP3", true},       {"OGG", "OGG,MP3", true},
        {"MP", "OGG,MP3", false},     {"P3", "MP3", false},           {"MP3", "MP3X", false},
        {"FLAC", "OGG, FLAC", false}, {" FLAC", "OGG, FLAC", true},   {"MP3", "", false},
        {"A,B", "A,B", false},        {"\xC3\xA4", "\xC3\xA4", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InExtensionList(c.ext, c.list), c.found) << c.ext << " in " << c.list;
    }
}

TEST(MediaTypeTextTest, SplitTextKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    };
    // An empty text gives no pieces; otherwise each delimiter leaves a piece on both sides, empty
    // ones included. A delimiter may be several characters, and "::" in "a::b:c" cuts only once.
    const Case cases[] = {
        {"", ",", {}},
        {"A", ",", {"A"}},
        {"A,,B", ",", {"A", "", "B"}},
        {"A,B,", ",", {"A", "B", ""}},
        {",A", ",", {"", "A"}},
        {",", ",", {"", ""}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"AbA", "a", {"AbA"}},  // letter case counts
    };
    for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, c.delimiter), c.pieces) << c.text;
}

}  // namespace
}  // namespace rondeka
