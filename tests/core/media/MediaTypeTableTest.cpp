/*
 * Tests that InitMediaTypeTable fills the fourteen built-in groups in row order with their enabled
 * flags and extensions. It also tests that GetExtension and FileNameOf cut a name at its last dot
 * or its last slash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/media/MediaTypeTable.h"

namespace rondeka {
namespace {

TEST(MediaTypeTableTest, FillsTheFourteenGroupsInRowOrder) {
    MediaTypeTable table;
    // AVI is switched off and IVF on beforehand; the expected "1" first and "0" tenth show both
    // get overwritten.
    table[0].Enabled = false;
    table[9].Enabled = true;
    InitMediaTypeTable(table);
    std::string captions;
    std::string enabled;
    std::string extensions;
    for (const MediaTypeGroup& group : table) {
        captions += group.Caption + " ";
        enabled += group.Enabled ? "1" : "0";
        // Every group has at least one extension, and no slot past its count holds text.
        ASSERT_GE(group.ExtensionCount, 1);
        for (int slot = 0; slot < 11; ++slot) {
            if (slot < group.ExtensionCount) {
                extensions += group.Extensions[slot];
            } else {
                EXPECT_TRUE(group.Extensions[slot].empty()) << group.Caption << slot;
            }
        }
        // A blank ends each group, so ".AIF.AIFC.AIFF" is the three slots of AIF.
        extensions += " ";
    }
    EXPECT_EQ(captions, "AVI MPG MOV MP3 WAV MP2 MID AU AIF IVF ASF QT MPEG MPE ");
    EXPECT_EQ(enabled, "11111111100011");
    EXPECT_EQ(extensions,
              ".AVI .MPG .MOV .MP3 .WAV .MP2 .MID.RMI .AU.SND .AIF.AIFC.AIFF .IVF .ASF .QT .MPEG "
              ".MPE.MPV2.ENC.M1V.MPA ");
}

TEST(MediaTypeTextTest, GetExtension) {
    // Whatever bytes follow the last dot come back unchanged, and ".." has nothing after its last
    // dot.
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
    // The part after the last slash is the name, so "/" and a path ending in a slash give an empty
    // one.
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

}  // namespace
}  // namespace rondeka
