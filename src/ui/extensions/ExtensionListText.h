#pragma once
// Text rules of the user's own extension list: which characters an extension may not hold,
// how a typed extension is cleaned, and how the list is held as one comma-separated text.

#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

// Characters that cannot be part of an extension: path and list separators and wildcards.
inline constexpr std::string_view ForbiddenExtChars = "\\/:,;*?\"<>|";

// True when text holds none of the characters (each looked up exactly, letter case counting).
bool HasNoneOf(std::string_view text, std::string_view characters);
// text without the dots at its start; dots further in stay.
std::string StripLeadingDots(std::string_view text);
// True when some item equals text exactly (letter case counting).
bool ExtInList(std::string_view text, const std::vector<std::string>& items);
// The items in order with separator between two of them; empty for no items.
std::string JoinListItems(const std::vector<std::string>& items, std::string_view separator);

}  // namespace rondeka
