#pragma once
// Path helpers for the start from the command line. Paths are native byte strings.

#include <string>
#include <string_view>

namespace rondeka {

// text followed by the folder separator "/", unless it already ends with one; "" gives "/".
std::string AddTrailingBackslash(std::string_view text);

// The absolute path with every component named as the file system stores it (on a file
// system that ignores letter case, the stored spelling replaces the given one). A relative path
// is taken from the current folder; "." and ".." components are resolved by name. Empty when
// some component does not exist, and for a path holding a zero byte. The root stays "/"; any
// other result has no trailing "/".
std::string ToLongPathName(std::string_view path);

}  // namespace rondeka
