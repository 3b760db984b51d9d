#pragma once
// Letter-case helpers that touch only the ASCII letters A-Z and a-z. Names and keys are byte
// strings that need not be valid UTF-8, so every other byte passes through unchanged.

#include <string>
#include <string_view>

namespace rondeka {

// text with a-z turned into A-Z.
std::string ToUpperAscii(std::string_view text);

// True when a and b are equal once their ASCII letters are folded to one case.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// True when needle occurs in haystack, ASCII letter case ignored.
bool ContainsIgnoreAsciiCase(std::string_view haystack, std::string_view needle);

// text without the blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);
// text without the bytes of blanks at either end.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks);

}  // namespace rondeka
