#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/program/ProcessInfo.h"

namespace rondeka {
namespace {

TEST(ProcessInfoTest, SettingsFileSitsBesideTheProgram) {
    EXPECT_EQ(ProgramFileNameFor("/opt/rondeka/bin/rondeka"), "rondeka");
    EXPECT_EQ(ProgramFileNameFor("/opt/x.y/Rondeka.exe"), "Rondeka");
    EXPECT_EQ(ProgramFileNameFor("/opt/.hidden"), ".hidden");
    const std::string self = ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(DefaultSettingsFilePath(),
              (std::filesystem::path(self).parent_path() / "Rondeka.ini").string());
    EXPECT_TRUE(CurrentFolder().ends_with("/"));
    EXPECT_EQ(TimeOfDayText().size(), 8u);
}

}  // namespace
}  // namespace rondeka
