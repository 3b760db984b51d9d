/*
 * Tests how the command line chooses what to do. Only the first argument matters, and it is taken
 * whole as a path. Only the exact spellings --version and --help print text instead of running.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/program/ProgramArguments.h"

namespace rondeka {
namespace {

TEST(ProgramArgumentsTest, TheFirstArgumentCountsWholeAndTheRestAreIgnored) {
    const char* none[] = {"rondeka", nullptr};
    // With argc 1 there is no first argument, and it reads as empty text.
    EXPECT_EQ(FirstArgument(1, none), "");
    EXPECT_EQ(ActionFor(1, none), ProgramAction::Run);

    const char* spaced[] = {"rondeka", "my videos/a b.avi", "second", nullptr};
    // Blanks stay inside the path, and the second argument is dropped.
    EXPECT_EQ(FirstArgument(3, spaced), "my videos/a b.avi");
    EXPECT_EQ(ActionFor(3, spaced), ProgramAction::Run);
}

TEST(ProgramArgumentsTest, VersionAndHelpOnlyAsTheFirstArgument) {
    const char* version[] = {"rondeka", "--version", "x", nullptr};
    EXPECT_EQ(ActionFor(3, version), ProgramAction::PrintVersion);
    const char* help[] = {"rondeka", "--help", nullptr};
    EXPECT_EQ(ActionFor(2, help), ProgramAction::PrintHelp);
    // Anywhere else, or spelt otherwise, they are paths like any other.
    const char* later[] = {"rondeka", "clips", "--version", nullptr};
    EXPECT_EQ(ActionFor(3, later), ProgramAction::Run);
    const char* other[] = {"rondeka", "--Version", nullptr};
    EXPECT_EQ(ActionFor(2, other), ProgramAction::Run);

    EXPECT_EQ(VersionText(), "Rondeka 0.810\n");
    EXPECT_EQ(HelpText("rondeka").rfind("使い方: rondeka [フォルダ|ファイル]\n", 0), 0u);
}

}  // namespace
}  // namespace rondeka
