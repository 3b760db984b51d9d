/*
 * Turns the play list into the window's text lines. FileListLines walks entries 1 through
 * PlayListCount and asks FileListLine for each one. FileListLine joins the optional number, the
 * full path or bare file name, and the optional size from FormatFileSize.
 */
#include "ui/playlist/FileListLines.h"

#include "core/media/MediaTypeTable.h"
#include "core/settings/Settings.h"
#include "playlist/PlayList.h"

namespace rondeka {

namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1048576;

// size / unit with one digit after the point, the last digit rounded half up; size >= 0.
std::string InTenths(int64_t size, int64_t unit) {
    // Whole integers throughout: a double would round 1.25 down to "1.2".
    const int64_t tenths = (size / unit) * 10 + ((size % unit) * 20 + unit) / (2 * unit);
    // For 1280 bytes in KB: tenths = 1*10 + (256*20 + 1024)/2048 = 13, giving "1.3".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string FormatFileSize(int64_t size) {
    if (size > kMegabyte) return InTenths(size, kMegabyte) + "MB";
    if (size > kKilobyte) return InTenths(size, kKilobyte) + "KB";
    return std::to_string(size) + "B";
}

std::string FileListLine(const PlayList& list, int index, const Settings& settings) {
    // The 1-based index picks the entry as it stands; an index past the entries throws
    // std::out_of_range.
    const PlayListEntry& entry = list.entries.at(static_cast<size_t>(index));
    std::string line;
    if (settings.ShowRenbanAtFileList) {
        line += "(" + std::to_string(index) + "/" + std::to_string(list.PlayListCount) + ") ";
    }
    line += settings.ShowFullPathFileNameAtFileList ? entry.FullPath : FileNameOf(entry.FullPath);
    if (settings.ShowFileSizeAtFileList) {
        line += " (" + FormatFileSize(entry.TrueFileSize) + ")";
    }
    return line;
}

std::vector<std::string> FileListLines(const PlayList& list, const Settings& settings) {
    std::vector<std::string> lines;
    // A zero or negative count reserves nothing, and the loop adds no line.
    lines.reserve(list.PlayListCount > 0 ? static_cast<size_t>(list.PlayListCount) : 0);
    for (int i = 1; i <= list.PlayListCount; ++i) lines.push_back(FileListLine(list, i, settings));
    return lines;
}

}  // namespace rondeka
