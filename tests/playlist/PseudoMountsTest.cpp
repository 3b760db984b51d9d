/*
 * Feeds mount table lines in the mountinfo layout to the parsers. PseudoMountDevices must return
 * the major:minor numbers of the proc, sysfs, cgroup2 and devtmpfs mounts in table order, and
 * ClassifyMountDevices must return the same list plus the devices whose folders are read whole.
 */
#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

#include "playlist/PseudoMounts.h"

namespace rondeka {
namespace {

TEST(PseudoMountsTest, TakesTheDevicesOfEachKindFromTheMountTable) {
    const std::string table =
        "22 1 0:20 / /proc rw,nosuid,nodev,noexec,relatime shared:5 - proc proc rw\n"
        "23 1 0:21 / /sys rw,nosuid shared:6 master:1 - sysfs sysfs rw\n"
        "24 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "25 23 0:33 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
        "26 1 0:40 / /media/with\\040space\\040-\\040dash rw - vfat /dev/sdb1 rw\n"
        "27 1 0:41 / /mnt/tmp rw - tmpfs tmpfs rw\n"
        "28 1 0:6 / /dev rw - devtmpfs udev rw,size=10k\n"
        "not a mount line\n"
        "29 1 x:y / /broken rw - proc proc rw\n"
        "30 1 0:50 / /net rw - fuse.sshfs host:/ rw";
    // The plain text line and the x:y line are skipped, and the escaped spaces around the dash in
    // the vfat path must not split its fields.
    EXPECT_EQ(PseudoMountDevices(table),
              (std::vector<dev_t>{makedev(0, 20), makedev(0, 21), makedev(0, 33), makedev(0, 6)}));
    EXPECT_TRUE(PseudoMountDevices("").empty());
    // Local disk and memory file systems list folders whole; vfat, FUSE and the rest are read
    // to the end.
    const MountDevices kinds = ClassifyMountDevices(table);
    EXPECT_EQ(kinds.pseudo, PseudoMountDevices(table));
    EXPECT_EQ(kinds.listedWhole, (std::vector<dev_t>{makedev(254, 0), makedev(0, 41)}));
}

}  // namespace
}  // namespace rondeka
