#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/media/PlayableFile.h"
#include "core/settings/Settings.h"

namespace rondeka {
namespace {

class CanPlayFileTest : public ::testing::Test {
protected:
    CanPlayFileTest() { InitMediaTypeTable(table); }

    MediaTypeGroup& Group(const std::string& caption) {
        for (MediaTypeGroup& group : table) {
            if (group.Caption == caption) return group;
        }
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
    Group("MP3").Enabled = false;
    for (const Case& c : cases) {
        settings.EnableUsrOptExt = c.enableUsrOptExt;
        settings.UsrOptExt = c.usrOptExt;
        EXPECT_EQ(CanPlayFile(c.name, table, settings), c.playable)
            << c.name << " with " << c.usrOptExt << (c.enableUsrOptExt ? " on" : " off");
    }
}

}  // namespace
}  // namespace rondeka
