#include "core/media/MediaTypeTable.h"

#include <initializer_list>

#include "core/text/AsciiText.h"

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

bool InExtensionList(std::string_view ext, std::string_view list) {
    // An extension holding "," could only match several items at once, never one whole item.
    if (ext.find(',') != std::string_view::npos) return false;
    const std::string item = "," + std::string(ext) + ",";
    const std::string items = "," + std::string(list) + ",";
    return ContainsIgnoreAsciiCase(items, item);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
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
        start = found + delimiter.size();
    }
}

}  // namespace rondeka
