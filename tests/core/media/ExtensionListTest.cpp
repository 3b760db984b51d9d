/*
 * Tests the extension-list text helpers. It covers matching whole list items, splitting that keeps
 * empty pieces, joining items, stripping leading dots, and the check that an extension has none of
 * the forbidden characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/media/ExtensionList.h"

namespace rondeka {
namespace {

TEST(ExtensionListTest, InExtensionListMatchesWholeItemsOnly) {
    struct Case {
        const char* ext;
        const char* list;
        bool found;
    };
    // A blank stays part of its item, so " FLAC" is found and "FLAC" is not.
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

TEST(ExtensionListTest, SplitTextKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    };
    // "," gives two empty pieces, one on each side, while an empty text gives none.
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

TEST(ExtensionListTest, JoinAndStrip) {
    EXPECT_EQ(JoinListItems({}, ","), "");
    // A single empty item joins to an empty string, the same as no items at all.
    EXPECT_EQ(JoinListItems({""}, ","), "");
    EXPECT_EQ(JoinListItems({"A", "", "B"}, ","), "A,,B");
    // Only the leading dots go; inner and trailing ones stay.
    EXPECT_EQ(StripLeadingDots("..a.b."), "a.b.");
    EXPECT_EQ(StripLeadingDots(""), "");
    // Each forbidden character on its own makes HasNoneOf false, while blanks, dashes, underscores
    // and plus signs pass.
    for (char c : std::string(ForbiddenExtChars)) {
        EXPECT_FALSE(HasNoneOf(std::string("a") + c, ForbiddenExtChars)) << c;
    }
    EXPECT_TRUE(HasNoneOf("mp4 -_+", ForbiddenExtChars));
}

}  // namespace
}  // namespace rondeka
