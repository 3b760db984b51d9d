/*
 * Folds and compares ASCII letter case byte by byte, leaving every other byte unchanged, and trims
 * chosen bytes from both ends of a view.
 */
#include "core/text/AsciiText.h"

#include <algorithm>

namespace rondeka {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(char a, char b) { return UpperAscii(a) == UpperAscii(b); }

}  // namespace

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    return upper;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameIgnoringCase);
}

bool ContainsIgnoreAsciiCase(std::string_view haystack, std::string_view needle) {
    // An empty needle matches at the start, but in an empty haystack that start is also the end,
    // so the empty-needle test keeps the answer true there.
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                       SameIgnoringCase) != haystack.end() ||
           needle.empty();
}

std::string_view TrimBlanks(std::string_view text) { return TrimBlanks(text, " \t"); }

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    // Text that is empty or made only of blanks gives an empty view.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace rondeka
