#include "playlist/PlayableNames.h"

#include <algorithm>

#include "core/media/ExtensionList.h"
#include "core/media/MediaTypeTable.h"
#include "core/settings/Settings.h"
#include "core/text/AsciiText.h"

namespace rondeka {
namespace {

constexpr size_t kPackedLength = sizeof(uint64_t);

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Up to eight bytes, upper-cased, one byte each from the lowest up.
uint64_t PackUpper(std::string_view text) {
    uint64_t packed = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        packed |= uint64_t{static_cast<unsigned char>(UpperAscii(text[at]))} << (8 * at);
    }
    return packed;
}

template <typename T>
void SortUnique(std::vector<T>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace

PlayableNames::PlayableNames(const MediaTypeTable& table, const Settings& settings) {
    // The user's own list matches whole items between commas, letter case ignored.
    if (settings.EnableUsrOptExt) {
        for (const std::string& item : SplitText(settings.UsrOptExt, ",")) {
            if (!item.empty()) Add(ToUpperAscii(item));
        }
    }
    // A group's extension is ".EXT" and matches the name's upper-cased extension exactly: one
    // without its dot never matches, nor does one holding lower-case letters, which stays so.
    for (const MediaTypeGroup& group : table) {
        if (!group.Enabled) continue;
        const int16_t count = std::clamp<int16_t>(group.ExtensionCount, 0,
                                                  static_cast<int16_t>(group.Extensions.size()));
        for (int16_t slot = 0; slot < count; ++slot) {
            const std::string& dotted = group.Extensions[slot];
            if (dotted.size() < 2 || dotted[0] != '.') continue;
            if (ToUpperAscii(dotted) == dotted) Add(std::string_view(dotted).substr(1));
        }
    }
    SortUnique(packed_);
    SortUnique(longer_);
}

void PlayableNames::Add(std::string_view upperExtension) {
    longest_ = std::max(longest_, upperExtension.size());
    if (upperExtension.size() <= kPackedLength) {
        packed_.push_back(PackUpper(upperExtension));
    } else {
        longer_.emplace_back(upperExtension);
    }
}

bool PlayableNames::Playable(std::string_view name) const {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > longest_) return false;
    if (extension.size() <= kPackedLength) {
        return std::binary_search(packed_.begin(), packed_.end(), PackUpper(extension));
    }
    return std::binary_search(longer_.begin(), longer_.end(), ToUpperAscii(extension));
}

}  // namespace rondeka
