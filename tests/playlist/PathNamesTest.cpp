/*
 * Tests two path helpers against the real file system. AddTrailingBackslash appends a forward
 * slash unless one is already there. ToLongPathName returns an absolute path without a trailing
 * separator, with doubled separators collapsed and ".." resolved, or an empty string when the path
 * cannot be matched exactly. Relative input is resolved against the current working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "playlist/PathNames.h"
#include "support/TempFolder.h"

namespace rondeka {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(PathNamesTest, TrailingSeparator) {
    EXPECT_EQ(AddTrailingBackslash(""), "/");
    EXPECT_EQ(AddTrailingBackslash("/x"), "/x/");
    EXPECT_EQ(AddTrailingBackslash("/x/"), "/x/");
}

TEST(PathNamesTest, LongPathNamesEveryStoredComponent) {
    TempFolder folder;
    const std::string root = folder.path();
    std::filesystem::create_directories(root + "Music/Albums");
    WriteBytes(root + "Music/song.mp3", "");
    const std::string base = root.substr(0, root.size() - 1);  // without the trailing "/"

    EXPECT_EQ(ToLongPathName("/"), "/");
    EXPECT_EQ(ToLongPathName(root + "Music/"), base + "/Music");
    EXPECT_EQ(ToLongPathName(root + "Music//song.mp3"), base + "/Music/song.mp3");
    EXPECT_EQ(ToLongPathName(root + "Music/Albums/../song.mp3"), base + "/Music/song.mp3");
    // A missing middle folder makes the whole answer empty rather than a partial path.
    EXPECT_EQ(ToLongPathName(root + "Music/missing/song.mp3"), "");
    // The part before a zero byte exists; the path as given does not.
    EXPECT_EQ(ToLongPathName(root + std::string("Music\0/song.mp3", 15)), "");
    EXPECT_EQ(ToLongPathName(root + "music"), "");  // letter case counts on this file system

    // The working directory belongs to the whole process, so it is saved and put back to keep
    // later tests unaffected.
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(root + "Music");
    EXPECT_EQ(ToLongPathName("song.mp3"), base + "/Music/song.mp3");
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace rondeka
