#pragma once
// File systems that hold no user files: the kernel's views of itself and its devices. The drive
// list does not offer them, and the folder search does not walk into them.

#include <string_view>

namespace rondeka {

// True for a file system type (as the mount table names it: "proc", "sysfs", ...) of that kind.
bool IsPseudoFileSystem(std::string_view type);

}  // namespace rondeka
