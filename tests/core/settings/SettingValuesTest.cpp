/*
 * Tests the conversions between setting values and their text. Whole numbers parse with
 * half-to-even rounding and must fit a given range after rounding. Flags are True or False in any
 * letter case. Numbers are written with seven significant digits. A double can be rounded into a
 * range, being held at the range's ends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/settings/SettingValues.h"

namespace rondeka {
namespace {

// The 16-bit range used by the window position settings.
constexpr int64_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int64_t kShortMax = std::numeric_limits<int16_t>::max();

TEST(SettingValuesTest, NumbersRoundHalfToEvenAndMustFitTheirRange) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // The range is checked after rounding: "32767.5" rounds to the even 32768 and fails, while
    // "-32768.5" rounds to the even -32768 and passes.
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"0.5", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.51", 3},
        {"2314.286", 2314},
        {".5", 0},
        {"1e3", 1000},
        {"32767", 32767},
        {"32767.4", 32767},
        {"32767.5", std::nullopt},  // 32768 after rounding
        {"32766.5", 32766},
        {"-32768.5", -32768},
        {"-32769", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, kShortMin, kShortMax), c.expected) << c.text;
    }
    EXPECT_EQ(ParseWholeNumber("2147483647", INT32_MIN, INT32_MAX), 2147483647);
    EXPECT_EQ(ParseWholeNumber("2147483648", INT32_MIN, INT32_MAX), std::nullopt);
    // Both ends of the range are inclusive, as 2147483647 shows above; 7 lies outside 0 to 6.
    EXPECT_EQ(ParseWholeNumber("7", 0, 6), std::nullopt);
}

TEST(SettingValuesTest, FlagsAreTrueOrFalseInAnyLetterCase) {
    EXPECT_EQ(ParseFlag("True"), true);
    EXPECT_EQ(ParseFlag("tRUE"), true);
    EXPECT_EQ(ParseFlag("FALSE"), false);
    for (const char* text : {"", "yes", "1", "-1", "0", "True ", "Tru"}) {
        EXPECT_EQ(ParseFlag(text), std::nullopt) << text;
    }
    EXPECT_EQ(FlagText(true), "True");
    EXPECT_EQ(FlagText(false), "False");
}

TEST(SettingValuesTest, SingleTextHasSevenSignificantDigitsAndNoExponent) {
    struct Case {
        double value;
        const char* expected;
    };
    // 16200 / 7 is 2314.2857…, which seven digits give as 2314.286; 12345678 has eight digits and
    // becomes 12345680, not exponent form.
    const Case cases[] = {
        {28800.0 / 5, "5760"},
        {16200.0 / 7, "2314.286"},
        {-120, "-120"},
        {0.5, "0.5"},
        {0, "0"},
        {1234.5678, "1234.568"},
        {12345678, "12345680"},
        {0.00001234, "0.00001234"},
    };
    for (const Case& c : cases) EXPECT_EQ(SingleText(c.value), c.expected) << c.value;
}

TEST(SettingValuesTest, RoundToRangeHoldsValuesToTheRange) {
    // 9600.5 rounds half to even, down to 9600; values past the range are held at its ends, not
    // rejected.
    EXPECT_EQ(RoundToRange(9600.5, kShortMin, kShortMax), 9600);
    EXPECT_EQ(RoundToRange(40960, kShortMin, kShortMax), kShortMax);
    EXPECT_EQ(RoundToRange(-1e9, kShortMin, kShortMax), kShortMin);
}

}  // namespace
}  // namespace rondeka
