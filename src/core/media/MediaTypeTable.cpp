/*
 * Copies the built-in groups into a table and splits file paths into their file name and
 * extension.
 */
#include "core/media/MediaTypeTable.h"

namespace rondeka {

namespace {

constexpr char kFolderSeparator = '/';

}  // namespace

void InitMediaTypeTable(MediaTypeTable& table) {
    for (int row = 0; row < MediaTypeCount; ++row) {
        const BuiltInMediaType& builtIn = kBuiltInMediaTypes[row];
        MediaTypeGroup& group = table[row];
        group.Caption = builtIn.caption;
        group.Enabled = builtIn.enabled;
        // The slots are cleared first, so a reused table keeps no extensions from an earlier fill.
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
    // Only the last dot counts: "a.tar.gz" gives "gz", and a trailing dot gives an empty text.
    return std::string(name.substr(dot + 1));
}

std::string FileNameOf(std::string_view path) {
    const auto separator = path.rfind(kFolderSeparator);
    if (separator == std::string_view::npos) return std::string(path);
    return std::string(path.substr(separator + 1));
}

}  // namespace rondeka
