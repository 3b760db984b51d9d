/*
 * Helpers for the comma-separated user extension list: whole-item lookup ignoring letter case,
 * splitting into pieces and joining them again, and the checks used when a typed extension is
 * cleaned.
 */
#include "core/media/ExtensionList.h"

#include <algorithm>

#include "core/text/AsciiText.h"

namespace rondeka {

bool InExtensionList(std::string_view ext, std::string_view list) {
    // An extension holding "," could only match several items at once, never one whole item.
    if (ext.find(',') != std::string_view::npos) return false;
    // Wrapping both in commas lets only whole items match: "MP" is not found in "MP4,MKV", because
    // ",MP," does not occur in ",MP4,MKV,". An empty ext matches an empty item, as in "A,,B", or
    // an empty list.
    const std::string item = "," + std::string(ext) + ",";
    const std::string items = "," + std::string(list) + ",";
    return ContainsIgnoreAsciiCase(items, item);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // With an empty delimiter, start would never advance, so the whole text becomes one piece.
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const auto found = text.find(delimiter, start);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, found - start));
        // Example: "A,,B" split by "," gives "A", "" and "B"; a delimiter at the end adds an empty
        // last piece.
        start = found + delimiter.size();
    }
}

bool HasNoneOf(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) == std::string_view::npos;
}

std::string StripLeadingDots(std::string_view text) {
    const size_t first = text.find_first_not_of('.');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

bool ExtInList(std::string_view text, const std::vector<std::string>& items) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

std::string JoinListItems(const std::vector<std::string>& items, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

}  // namespace rondeka
