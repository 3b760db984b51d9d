#pragma once
// The lines of the play list window: one line an entry, in play order, made of its number, its
// name and its size as the window's three line settings ask.

#include <cstdint>
#include <string>
#include <vector>

namespace rondeka {

struct PlayList;
struct Settings;

// A file size for people: above 1048576 bytes in MB and above 1024 in KB, each with one digit
// after the point (rounded half up), else the bytes themselves: 1024 gives "1024B", 1025
// "1.0KB", 1048576 "1024.0KB", 1048577 "1.0MB".
std::string FormatFileSize(int64_t size);

// The window's line for entry index (1-based) of the list, for example
// "(3/12) /movies/clip.mpg (1.0MB)" with numbering, full path and size all on.
std::string FileListLine(const PlayList& list, int index, const Settings& settings);

// Every entry's line, entry 1 first.
std::vector<std::string> FileListLines(const PlayList& list, const Settings& settings);

}  // namespace rondeka
