#pragma once
// The built-in media type groups, and the parts of a file name they are told by.

#include <array>
#include <cstdint>
#include <initializer_list>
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

// A group as the program is built with it, before the settings switch it.
struct BuiltInMediaType {
    const char* caption;  // also the group's key in the settings file and its check box's caption
    bool enabled;
    std::initializer_list<const char*> extensions;
};

// The groups in row order, which the settings dialog's check boxes and the settings file share.
inline constexpr BuiltInMediaType kBuiltInMediaTypes[MediaTypeCount] = {
    {"AVI", true, {".AVI"}},
    {"MPG", true, {".MPG"}},
    {"MOV", true, {".MOV"}},
    {"MP3", true, {".MP3"}},
    {"WAV", true, {".WAV"}},
    {"MP2", true, {".MP2"}},
    {"MID", true, {".MID", ".RMI"}},
    {"AU", true, {".AU", ".SND"}},
    {"AIF", true, {".AIF", ".AIFC", ".AIFF"}},
    {"IVF", false, {".IVF"}},
    {"ASF", false, {".ASF"}},
    {"QT", false, {".QT"}},
    {"MPEG", true, {".MPEG"}},
    {"MPE", true, {".MPE", ".MPV2", ".ENC", ".M1V", ".MPA"}},
};

// Fills the 14 rows with their captions, extensions and built-in Enabled flags.
void InitMediaTypeTable(MediaTypeTable& table);

// The text after the last "." of name (without the dot); empty when there is none.
std::string GetExtension(std::string_view name);

// The part of a path after its last folder separator.
std::string FileNameOf(std::string_view path);

}  // namespace rondeka
