#pragma once
// Pseudo file systems: the kernel's views of itself and its devices (proc, sysfs, devtmpfs and
// the like), which hold no user files. The drive list does not offer them, and the folder search
// does not walk into them; the search tells them by the device number every file on them carries.

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace rondeka {

// True for a file system type (as the mount table names it: "proc", "sysfs", ...) of that kind.
bool IsPseudoFileSystem(std::string_view type);

// The devices of the pseudo file systems named in a mount table in the kernel's mountinfo
// format (one mount a line: "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [FIELDS] - TYPE ...").
// Lines that do not follow it are passed over.
std::vector<dev_t> PseudoMountDevices(std::string_view mountInfo);

// The same for the mounts this process sees now; empty when the table cannot be read.
std::vector<dev_t> ReadPseudoMountDevices();

}  // namespace rondeka
