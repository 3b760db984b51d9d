/*
 * Checks that CheckStateToFlag and FlagToCheckState each convert only their two accepted values
 * and, for any other, end the program through the fake user interface.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "support/FakeUserInterface.h"
#include "ui/shared/CheckState.h"

namespace rondeka {
namespace {

TEST(CheckStateTest, ConvertsTheTwoAllowedValuesAndEndsAtAnyOther) {
    struct Case {
        int16_t in;
        bool toFlagFails;
        bool flag;
        bool toStateFails;
        int16_t state;
    };
    // CheckStateToFlag accepts 0 and 1 (1 gives true). FlagToCheckState instead accepts 0 and -1
    // (-1 gives 1); for 1 or 2 it answers 0 and ends the program.
    for (const Case& c : {Case{0, false, false, false, 0}, Case{1, false, true, true, 0},
                          Case{-1, true, false, false, 1}, Case{2, true, false, true, 0}}) {
        SCOPED_TRACE(c.in);
        test::FakeUserInterface ui;
        EXPECT_EQ(CheckStateToFlag(c.in, ui), c.flag);
        EXPECT_EQ(ui.programEnded, c.toFlagFails);
        // A fresh fake for each call, so programEnded and messages reflect that call alone.
        test::FakeUserInterface ui2;
        EXPECT_EQ(FlagToCheckState(c.in, ui2), c.state);
        EXPECT_EQ(ui2.programEnded, c.toStateFails);
        if (c.toStateFails) EXPECT_EQ(ui2.messages.at(0).text, "内部エラー");
    }
    // A bool true gives 1 without ending the program, unlike the int16_t 1 in the table.
    test::FakeUserInterface ui;
    EXPECT_EQ(FlagToCheckState(true, ui), 1);
    EXPECT_EQ(FlagToCheckState(false, ui), 0);
    EXPECT_FALSE(ui.programEnded);
}

}  // namespace
}  // namespace rondeka
