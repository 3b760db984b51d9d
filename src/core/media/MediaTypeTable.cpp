#include "core/media/MediaTypeTable.h"

#include <initializer_list>


namespace rondeka {

namespace {

struct BuiltInGroup {
    const char* caption;
    bool enabled;
    std::initializer_list<const char*> extensions;
};

// Row order is shared with the settings dialog's check boxes and the settings file.
const BuiltInGroup kBuiltInGroups[MediaTypeCount] = {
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

constexpr char kFolderSeparator = '/';

}  // namespace

void InitMediaTypeTable(MediaTypeTable& table) {
    for (int row = 0; row < MediaTypeCount; ++row) {
        const BuiltInGroup& builtIn = kBuiltInGroups[row];
        MediaTypeGroup& group = table[row];
        group.Caption = builtIn.caption;
        group.Enabled = builtIn.enabled;
        group.Extensions = {};
        group.ExtensionCount = 0;
        for (const char* extension : builtIn.extensions) {
            group.Extensions[group.ExtensionCount++] = extension;
        }
    }
}

std::string GetExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    return std::string(name.substr(dot + 1));
}

std::string FileNameOf(std::string_view path) {
    const auto separator = path.rfind(kFolderSeparator);
    if (separator == std::string_view::npos) return std::string(path);
    return std::string(path.substr(separator + 1));
}

}  // namespace rondeka
