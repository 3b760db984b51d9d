// The folder dialog's two lists as read from the system: which volumes are drives, which drive
// holds a path, and how the folder list names and walks folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "ui/folder/DriveList.h"
#include "ui/folder/FolderTree.h"

namespace rondeka {
namespace {

// The tree supplies real paths, because a volume is offered only if its mount point is a folder
// that exists on disk.
TEST(DriveListTest, OffersTheUsersVolumesOnly) {
    test::TempTree tree;
    tree.File("hosts");
    tree.Folder("home/me");
    const std::vector<Volume> mounted = {
        {"/proc/", "", "proc", "proc", true},
        {"/", "", "overlay", "overlay", true},
        {"/sys/fs/cgroup/", "", "cgroup2", "cgroup", true},
        {"/run/user/1000/", "", "tmpfs", "tmpfs", true},
        {tree.Path("home/"), "", "btrfs", "/dev/nvme0n1p3", true},  // the home folder's volume
        {tree.Path("hosts") + "/", "", "ext4", "/dev/sda1", true},  // a file bound into place
        {tree.Path("usb/"), "STICK", "vfat", "/dev/sdb1", false},   // not mounted any more
        {tree.Path("home/me/"), "", "fuse.sshfs", "me@server:", true},
        {tree.root(), "", "squashfs", "/dev/loop3", true},  // a snap package
        {"/", "", "ext4", "/dev/sda2", true},               // the root mounted over
    };
    // The usb folder is made only after the table is built, and the expected list still offers it
    // even though its last field is false.
    tree.Folder("usb");
    std::vector<std::string> offered;
    for (const Volume& v : BrowsableVolumes(mounted, tree.Path("home/me/"))) {
        offered.push_back(v.mountPoint);
    }
    // Expected result: "/" appears once although two volumes claim it. The proc, cgroup, /run/user
    // and squashfs entries are dropped, as is the mount point that is really a file.
    EXPECT_EQ(offered, (std::vector<std::string>{"/", tree.Path("home/"), tree.Path("home/me/"),
                                                 tree.Path("usb/")}));
}

// What the desktop mounts under /run for the user: a stick under /run/media/USER/ and GVfs's
// network shares under /run/user/UID/gvfs/; the rest of /run stays out.
TEST(DriveListTest, OffersRemovableMediaAndNetworkSharesMountedUnderRun) {
    // The process id makes the mount point names unique, so concurrent test runs do not share
    // folders under /run.
    const std::string id = std::to_string(getpid());
    const std::string media = "/run/media/rondeka-test-" + id + "/", stick = media + "STICK/";
    const std::string user = "/run/user/9" + id + "/", gvfs = user + "gvfs/";
    std::error_code error;
    std::filesystem::create_directories(stick, error);
    std::filesystem::create_directories(gvfs, error);
    // Where /run cannot be written, the test is skipped rather than failed.
    if (error) GTEST_SKIP() << "cannot make mount points under /run: " << error.message();
    const std::vector<Volume> mounted = {
        {"/", "", "ext4", "/dev/sda2", true},
        {stick, "STICK", "vfat", "/dev/sdb1", true},
        {user, "", "tmpfs", "tmpfs", true},
        {gvfs, "", "fuse.gvfsd-fuse", "gvfsd-fuse", true},
        {"/run/lock/", "", "tmpfs", "tmpfs", true},
    };
    std::vector<std::string> offered;
    for (const Volume& v : BrowsableVolumes(mounted, "/root/")) offered.push_back(v.mountPoint);
    // The folders are removed before the check, so they are gone even when the check fails.
    std::filesystem::remove_all(media);
    std::filesystem::remove_all(user);
    EXPECT_EQ(offered, (std::vector<std::string>{"/", stick, gvfs}));
}

TEST(DriveListTest, TheDriveOfAPathIsTheLongestMountPointHoldingIt) {
    const std::vector<Volume> drives = {{"/", "", "", "", true},
                                        {"/media/a/", "A", "", "", true},
                                        {"/media/ab/", "", "", "", true}};
    // "/media/a" without its trailing slash still belongs to drive 1.
    EXPECT_EQ(DriveOf(drives, "/media/a/x/"), 1);
    EXPECT_EQ(DriveOf(drives, "/media/a"), 1);
    EXPECT_EQ(DriveOf(drives, "/media/ab/"), 2);
    // "/media/abc/" is not inside "/media/ab/", because a mount point matches only whole path
    // components, so the root at index 0 wins.
    EXPECT_EQ(DriveOf(drives, "/media/abc/"), 0);
    EXPECT_EQ(DriveOf(drives, "/"), 0);
    // With no drives at all, the result is -1.
    EXPECT_EQ(DriveOf({}, "/"), -1);
    // A label is added in brackets, and a volume with no label shows only its mount point.
    EXPECT_EQ(DriveText(drives[1]), "/media/a/ [A]");
    EXPECT_EQ(DriveText(drives[0]), "/");
}

TEST(FolderTreeTest, FolderPathsAreAbsoluteAndClean) {
    EXPECT_EQ(NormalFolderPath("/a//b/./c/../d"), "/a/b/d/");
    EXPECT_EQ(NormalFolderPath("/"), "/");
    EXPECT_EQ(NormalFolderPath("/a/b/"), "/a/b/");
    // A relative or empty path is rejected as the empty string.
    EXPECT_EQ(NormalFolderPath("a/b"), "");
    EXPECT_EQ(NormalFolderPath(""), "");
    EXPECT_EQ(FolderChain("/a/b/"), (std::vector<std::string>{"/", "/a/", "/a/b/"}));
    EXPECT_EQ(FolderChain("/"), std::vector<std::string>{"/"});
}

TEST(FolderTreeTest, ListsVisibleSubFoldersAndLinksToFoldersInReadingOrder) {
    test::TempTree tree;
    for (const char* name : {"b", "A", "a", "C10", "C9", ".git"}) tree.Folder(name);
    tree.File("file.avi");
    tree.Link(tree.Path("b"), "linked");
    tree.Link(tree.Path("file.avi"), "linkedfile");
    tree.Link(tree.Path("nowhere"), "broken");
    // Hidden folders, plain files, links to files and broken links are left out. Letters sort
    // without regard to case, with "A" before "a", and digits compare one by one, so "C10" comes
    // before "C9".
    EXPECT_EQ(ListSubFolders(tree.root()),
              (std::vector<std::string>{"A", "a", "b", "C10", "C9", "linked"}));
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(ListSubFolders(tree.Path("missing/")).empty());
}

}  // namespace
}  // namespace rondeka
