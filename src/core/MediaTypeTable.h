#pragma once
// The built-in media type groups and the playable-file test.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rondeka {

struct Settings;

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

// True when the bare file name's extension belongs to an enabled group or, while
// EnableUsrOptExt is on, to the user's own list.
bool CanPlayFile(std::string_view name, const MediaTypeTable& table, const Settings& settings);

// The text after the last "." of name (without the dot); empty when there is none.
std::string GetExtension(std::string_view name);

// The part of a path after its last folder separator.
std::string FileNameOf(std::string_view path);

// True when ext is one whole item of the comma-separated list, letter case ignored.
bool InExtensionList(std::string_view ext, std::string_view list);

// The pieces of text between delimiters, empty pieces kept; an empty text gives no piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);

}  // namespace rondeka
