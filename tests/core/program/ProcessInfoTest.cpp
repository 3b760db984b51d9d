/*
 * Tests the helpers that give the program's own path and file name, the settings path beside it,
 * the current folder, the time-of-day text and the home folder.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/program/ProcessInfo.h"

namespace rondeka {
namespace {

TEST(ProcessInfoTest, SettingsFileSitsBesideTheProgram) {
    // The folder and the last extension are dropped; a name whose only dot is its first character
    // is kept whole.
    EXPECT_EQ(ProgramFileNameFor("/opt/rondeka/bin/rondeka"), "rondeka");
    EXPECT_EQ(ProgramFileNameFor("/opt/x.y/Rondeka.exe"), "Rondeka");
    EXPECT_EQ(ProgramFileNameFor("/opt/.hidden"), ".hidden");
    const std::string self = ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(DefaultSettingsFilePath(),
              (std::filesystem::path(self).parent_path() / "Rondeka.ini").string());
    EXPECT_TRUE(CurrentFolder().ends_with("/"));
    // Eight characters, the same length as the 12:34:56 times that the probe writes.
    EXPECT_EQ(TimeOfDayText().size(), 8u);
}

// $HOME when it names a folder, else the password database's entry, as for the settings file's
// folder and the folder dialog's drives alike.
TEST(ProcessInfoTest, HomeFolderFallsBackToThePasswordDatabase) {
    // HOME is saved and put back at the end, so later tests see the environment they started with.
    const char* saved = std::getenv("HOME");
    const std::string before = saved != nullptr ? saved : "";
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string fromDatabase = user->pw_dir;

    ::setenv("HOME", "/srv/media-home", 1);
    EXPECT_EQ(HomeFolder(), "/srv/media-home");
    ::setenv("HOME", "", 1);
    // An empty HOME counts as unset.
    EXPECT_EQ(HomeFolder(), fromDatabase);
    ::unsetenv("HOME");
    EXPECT_EQ(HomeFolder(), fromDatabase);

    if (saved != nullptr) ::setenv("HOME", before.c_str(), 1);
}

}  // namespace
}  // namespace rondeka
