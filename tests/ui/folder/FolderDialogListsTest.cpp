// The folder dialog's two lists as read from the system: which volumes are drives, which drive
// holds a path, and how the folder list names and walks folders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempTree.h"
#include "ui/folder/DriveList.h"
#include "ui/folder/FolderListing.h"

namespace rondeka {
namespace {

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
    tree.Folder("usb");
    std::vector<std::string> offered;
    for (const Volume& v : BrowsableVolumes(mounted, tree.Path("home/me/"))) {
        offered.push_back(v.mountPoint);
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"/", tree.Path("home/"), tree.Path("home/me/"),
                                                 tree.Path("usb/")}));
}

TEST(DriveListTest, TheDriveOfAPathIsTheLongestMountPointHoldingIt) {
    const std::vector<Volume> drives = {{"/", "", "", "", true},
                                        {"/media/a/", "A", "", "", true},
                                        {"/media/ab/", "", "", "", true}};
    EXPECT_EQ(DriveOf(drives, "/media/a/x/"), 1);
    EXPECT_EQ(DriveOf(drives, "/media/a"), 1);
    EXPECT_EQ(DriveOf(drives, "/media/ab/"), 2);
    EXPECT_EQ(DriveOf(drives, "/media/abc/"), 0);
    EXPECT_EQ(DriveOf(drives, "/"), 0);
    EXPECT_EQ(DriveOf({}, "/"), -1);
    EXPECT_EQ(DriveText(drives[1]), "/media/a/ [A]");
    EXPECT_EQ(DriveText(drives[0]), "/");
}

TEST(FolderListingTest, FolderPathsAreAbsoluteAndClean) {
    EXPECT_EQ(NormalFolderPath("/a//b/./c/../d"), "/a/b/d/");
    EXPECT_EQ(NormalFolderPath("/"), "/");
    EXPECT_EQ(NormalFolderPath("/a/b/"), "/a/b/");
    EXPECT_EQ(NormalFolderPath("a/b"), "");
    EXPECT_EQ(NormalFolderPath(""), "");
    EXPECT_EQ(FolderChain("/a/b/"), (std::vector<std::string>{"/", "/a/", "/a/b/"}));
    EXPECT_EQ(FolderChain("/"), std::vector<std::string>{"/"});
}

TEST(FolderListingTest, ListsVisibleSubFoldersAndLinksToFoldersInReadingOrder) {
    test::TempTree tree;
    for (const char* name : {"b", "A", "a", "C10", "C9", ".git"}) tree.Folder(name);
    tree.File("file.avi");
    tree.Link(tree.Path("b"), "linked");
    tree.Link(tree.Path("file.avi"), "linkedfile");
    tree.Link(tree.Path("nowhere"), "broken");
    EXPECT_EQ(ListSubFolders(tree.root()),
              (std::vector<std::string>{"A", "a", "b", "C10", "C9", "linked"}));
    EXPECT_TRUE(ListSubFolders(tree.Path("missing/")).empty());
}

}  // namespace
}  // namespace rondeka
