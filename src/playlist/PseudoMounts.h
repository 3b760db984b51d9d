#pragma once
// Which mounted file systems are pseudo file systems (proc, sysfs, devtmpfs and the like), told
// by the device number that every file on them carries.

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace rondeka {

// The devices of the pseudo file systems named in a mount table in the kernel's mountinfo
// format (one mount a line: "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [FIELDS] - TYPE ...").
// Lines that do not follow it are passed over.
std::vector<dev_t> PseudoMountDevices(std::string_view mountInfo);

// The same for the mounts this process sees now; empty when the table cannot be read.
std::vector<dev_t> ReadPseudoMountDevices();

}  // namespace rondeka
