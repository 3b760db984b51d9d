/*
 * Compares, cleans and joins extension texts byte by byte, with no letter-case folding.
 */
#include "ui/extensions/ExtensionListText.h"

#include <algorithm>

namespace rondeka {

bool HasNoneOf(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) == std::string_view::npos;
}

std::string StripLeadingDots(std::string_view text) {
    const size_t first = text.find_first_not_of('.');
    // "..." gives "", which the caller treats as nothing to add.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

bool ExtInList(std::string_view text, const std::vector<std::string>& items) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

// {"MP3", "", "FLAC"} with "," gives "MP3,,FLAC": empty items keep their place.
std::string JoinListItems(const std::vector<std::string>& items, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

}  // namespace rondeka
