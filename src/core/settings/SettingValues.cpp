/*
 * Converts between a setting's text in the file and its value: flags as "True" or "False", whole
 * numbers read from any decimal text and rounded half to even, numbers forced into a range, and
 * single-precision numbers written without an exponent.
 */
#include "core/settings/SettingValues.h"

#include <charconv>
#include <cmath>

#include "core/text/AsciiText.h"

namespace rondeka {

std::string FlagText(bool flag) { return flag ? "True" : "False"; }

std::optional<bool> ParseFlag(std::string_view text) {
    // Letter case is ignored, so "true" and "TRUE" both give true; any other text gives nullopt.
    if (EqualsIgnoreAsciiCase(text, "True")) return true;
    if (EqualsIgnoreAsciiCase(text, "False")) return false;
    return std::nullopt;
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
double RoundHalfToEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t min, int64_t max) {
    // from_chars takes no "+" of its own; a sign after the "+" is not a number.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    // The text is read as a double, so "1.5e1" gives 15 and "2.5" gives 2; "inf" and "nan" parse
    // but are refused by isfinite.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = RoundHalfToEven(value);
    if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(rounded);
}

int64_t RoundToRange(double x, int64_t min, int64_t max) {
    // NaN counts as 0 pulled into range: with min 5 it gives 5.
    if (std::isnan(x)) return 0 < min ? min : (0 > max ? max : 0);
    const double rounded = RoundHalfToEven(x);
    // Bounds are tested before the cast, so 1e300 gives max instead of an out-of-range conversion.
    if (rounded <= static_cast<double>(min)) return min;
    if (rounded >= static_cast<double>(max)) return max;
    return static_cast<int64_t>(rounded);
}

std::string SingleText(double x) {
    const float single = static_cast<float>(x);
    if (!std::isfinite(single)) return "0";
    char buffer[64];
    const auto general =
        std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::general, 7);
    std::string text(buffer, general.ptr);
    if (text.find('e') == std::string::npos) return text;

    // Very large or very small values: the same 7 digits, spelt out without an exponent.
    double shortest = 0;
    // The 7-digit text is read back so the fixed form spells those digits: 1.234568e+08 has
    // magnitude 8, so 0 decimals and "123456800"; 1e-05 gets 11 decimals, trimmed to "0.00001".
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(shortest))));
    const int decimals = magnitude >= 6 ? 0 : 6 - magnitude;
    const auto fixed =
        std::to_chars(buffer, buffer + sizeof buffer, shortest, std::chars_format::fixed, decimals);
    text.assign(buffer, fixed.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace rondeka
