#pragma once
// Telling a folder from a file before a path is searched or played.

#include <cstdint>
#include <string>

namespace rondeka {

constexpr int32_t PathIsFolder = 999;
constexpr int32_t PathIsFile = 997;
constexpr int32_t PathUnreadable = 998;

// PathIsFolder or PathIsFile for an existing path (a symbolic link counts as what it points
// to); PathUnreadable when the path is missing, a broken link or cannot be looked at.
int32_t GetPathKind(const std::string& path);

// True when path names a folder (a link to a folder counts).
bool IsFolder(const std::string& path);

}  // namespace rondeka
