#pragma once
// The playable-file test (CanPlayFile) for one search, made once from the media type table and
// the settings so that a name is tested without building a string: the search tests every file
// name it lists, and most are not playable. It answers exactly as CanPlayFile would for the
// table and settings it was made from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/media/MediaTypeTable.h"

namespace rondeka {

struct Settings;

class PlayableNames {
public:
    PlayableNames(const MediaTypeTable& table, const Settings& settings);

    // True when the bare file name's extension (after its last ".") is playable.
    bool Playable(std::string_view name) const;

private:
    void Add(std::string_view upperExtension);

    // The playable extensions without their dot, upper case (a-z only), each sorted: those of
    // up to eight bytes packed into a number (a name holds no zero byte), the rest as text.
    std::vector<uint64_t> packed_;
    std::vector<std::string> longer_;
    size_t longest_ = 0;
};

}  // namespace rondeka
