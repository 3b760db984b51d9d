/*
 * Checks where the settings file goes and how its folder is made. The table test gives
 * ChooseSettingsFilePath three facts per case (program file, XDG_CONFIG_HOME, home folder) and a
 * writability check. The expected paths show the file lies beside a copy in a writable folder,
 * except under /usr/bin or /usr/local/bin. Otherwise it goes in the user's configuration folder,
 * or is empty when none can be found. The second test has MakeFolderOf create the file's folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/settings/SettingsLocation.h"
#include "support/TempFolder.h"

namespace rondeka {
namespace {

// Writability is told, not asked of the file system: the tests run as root, who may write
// almost every folder.
FolderWritable Writable(std::set<std::string> folders) {
    // The set is captured by value, so the check outlives its argument. Folders must match
    // exactly: the cases list them with a trailing slash, as the chooser asks.
    return [folders](const std::string& folder) { return folders.count(folder) > 0; };
}

TEST(SettingsLocationTest, BesideAWritableCopyElseInTheUsersConfigurationFolder) {
    struct Case {
        const char* what;
        SettingsLocationFacts facts;
        std::set<std::string> writable;
        std::string expected;
    };
    // For example, "/opt/r/rondeka" with no XDG_CONFIG_HOME and home "/home/u" gives
    // "/home/u/.config/rondeka/Rondeka.ini". Trailing slashes are never doubled. An unknown
    // program file gives an empty path even with "/" writable.
    const Case cases[] = {
        {"a copy in a writable folder",
         {"/home/u/apps/rondeka", "/home/u/cfg", "/home/u"},
         {"/home/u/apps/"},
         "/home/u/apps/Rondeka.ini"},
        {"a read-only folder, XDG_CONFIG_HOME set",
         {"/opt/rondeka/rondeka", "/home/u/cfg", "/home/u"},
         {},
         "/home/u/cfg/rondeka/Rondeka.ini"},
        {"XDG_CONFIG_HOME with a trailing slash",
         {"/opt/r/rondeka", "/home/u/cfg/", "/home/u"},
         {},
         "/home/u/cfg/rondeka/Rondeka.ini"},
        {"no XDG_CONFIG_HOME",
         {"/opt/r/rondeka", "", "/home/u"},
         {},
         "/home/u/.config/rondeka/Rondeka.ini"},
        {"a relative XDG_CONFIG_HOME is ignored",
         {"/opt/r/rondeka", "cfg", "/home/u/"},
         {},
         "/home/u/.config/rondeka/Rondeka.ini"},
        {"installed, run by root who may write there",
         {"/usr/bin/rondeka", "", "/root"},
         {"/usr/bin/"},
         "/root/.config/rondeka/Rondeka.ini"},
        {"installed under /usr/local",
         {"/usr/local/bin/rondeka", "", "/root"},
         {"/usr/local/bin/"},
         "/root/.config/rondeka/Rondeka.ini"},
        {"no configuration folder at all", {"/opt/r/rondeka", "", ""}, {}, ""},
        {"the program file is unknown", {"", "/home/u/cfg", "/home/u"}, {"/"}, ""},
    };
    for (const Case& c : cases) {
        // One test holds all cases, so each failure is labelled with its case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseSettingsFilePath(c.facts, Writable(c.writable)), c.expected);
    }
}

TEST(SettingsLocationTest, MakesTheMissingFoldersOfTheFile) {
    test::TempFolder folder;
    const std::string path = folder.path() + "config/rondeka/Rondeka.ini";
    // Every missing folder on the way is created; the file itself is not.
    EXPECT_TRUE(MakeFolderOf(path));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "config/rondeka"));
    EXPECT_FALSE(std::filesystem::exists(path));  // the file itself is the settings' to write
    EXPECT_TRUE(MakeFolderOf(path));              // already there

    test::WriteBytes(folder.path() + "plain", "x");  // a file where a folder should be
    // A regular file in the middle of the path makes the call fail.
    EXPECT_FALSE(MakeFolderOf(folder.path() + "plain/rondeka/Rondeka.ini"));
}

}  // namespace
}  // namespace rondeka
