#pragma once
// Pseudo file systems: the kernel's views of itself and its devices (proc, sysfs, devtmpfs and
// the like), which hold no user files. The drive list does not offer them, and the folder search
// does not walk into them; the search tells them by the device number every file on them carries.
// The search also tells by device which folders come whole from one read of their entries.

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

// True for a local disk or memory file system (ext4, xfs, btrfs, tmpfs, ...) whose folder
// listing fills the reader's buffer until the folder ends: a read that leaves room for another
// entry has told the whole folder. Network, FUSE and other file systems may answer a part at a
// time, so their folders are read until a read answers nothing.
bool ListsWholeFolders(std::string_view type);

// The devices a folder search treats apart, from one mount table.
struct MountDevices {
    std::vector<dev_t> pseudo;        // pseudo file systems: never listed
    std::vector<dev_t> listedWhole;   // ListsWholeFolders
};
MountDevices ClassifyMountDevices(std::string_view mountInfo);
// For the mounts this process sees now; empty when the table cannot be read.
MountDevices ReadMountDevices();

}  // namespace rondeka
