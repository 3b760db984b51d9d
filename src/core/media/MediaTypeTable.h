#pragma once
// The built-in media type groups, and the parts of a file name they are told by.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rondeka {

struct MediaTypeGroup {
    std::string Caption;                   // the group's name, also its settings key
    bool Enabled = false;                  // files of this group are playable
    std::array<std::string, 11> Extensions;  // ".EXT" in upper case; unused slots empty
    int16_t ExtensionCount = 0;
};

constexpr int16_t MediaTypeCount = 14;
using MediaTypeTable = std::array<MediaTypeGroup, MediaTypeCount>;

// Fills the 14 rows with their captions, extensions and built-in Enabled flags.
void InitMediaTypeTable(MediaTypeTable& table);

// The text after the last "." of name (without the dot); empty when there is none.
std::string GetExtension(std::string_view name);

// The part of a path after its last folder separator.
std::string FileNameOf(std::string_view path);

}  // namespace rondeka
