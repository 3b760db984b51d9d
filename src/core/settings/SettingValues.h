#pragma once
// Conversions between the texts stored in the settings file and the values in memory.
// Every conversion is independent of the C locale, so a decimal comma in the user's locale
// never changes what is written or read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rondeka {

// "True" or "False".
std::string FlagText(bool flag);

// "True" and "False" in any letter case; nullopt for any other text.
std::optional<bool> ParseFlag(std::string_view text);

// x rounded to the nearest whole number, a half going to the even neighbour (2.5 -> 2).
double RoundHalfToEven(double x);

// A decimal number (optional sign, digits, optional fraction and exponent) rounded half to
// even; nullopt when the text is no number or the rounded value lies outside [min, max].
std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t min, int64_t max);

// x rounded half to even and held to [min, max].
int64_t RoundToRange(double x, int64_t min, int64_t max);

// The text of x as a single-precision number: at most 7 significant digits, no exponent,
// no trailing zeros ("5760", "2314.286", "-120").
std::string SingleText(double x);

}  // namespace rondeka
