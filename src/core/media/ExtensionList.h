#pragma once
// The user's own extension list (UsrOptExt): extensions without dots, held as one text with ","
// between them. Its rules, all in one place: splitting it into items and joining them again,
// looking an extension up in it, which characters an extension may not hold, and how a typed
// extension is cleaned.

#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

// True when ext is one whole item of the comma-separated list, letter case ignored.
bool InExtensionList(std::string_view ext, std::string_view list);

// The pieces of text between delimiters, empty pieces kept; an empty text gives no piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);
// The items in order with separator between two of them; empty for no items.
std::string JoinListItems(const std::vector<std::string>& items, std::string_view separator);

// Characters that cannot be part of an extension: path and list separators and wildcards.
inline constexpr std::string_view ForbiddenExtChars = "\\/:,;*?\"<>|";

// True when text holds none of the characters (each looked up exactly, letter case counting).
bool HasNoneOf(std::string_view text, std::string_view characters);
// text without the dots at its start; dots further in stay.
std::string StripLeadingDots(std::string_view text);
// True when some item equals text exactly (letter case counting).
bool ExtInList(std::string_view text, const std::vector<std::string>& items);

}  // namespace rondeka
