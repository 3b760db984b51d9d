/*
 * Checks that GetPathKind sorts each path into folder, file or unreadable, and that IsFolder
 * agrees with it, using real files, folders and symbolic links built in a temporary tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "playlist/PathKind.h"
#include "support/TempTree.h"

namespace rondeka {
namespace {

using test::TempTree;

TEST(PathKindTest, TellsFoldersFilesAndUnreadablePaths) {
    TempTree tree;
    tree.File("file.avi");
    tree.Folder("folder");
    tree.Link("folder", "folder-link");
    tree.Link("file.avi", "file-link");
    // A link whose target was never created cannot be followed, so it counts as unreadable, the
    // same as a missing path.
    tree.Link("missing", "broken-link");
    const struct {
        std::string path;
        int32_t kind;
    } cases[] = {
        {tree.root(), PathIsFolder},
        {tree.Path("folder"), PathIsFolder},
        {tree.Path("folder-link"), PathIsFolder},
        {tree.Path("file.avi"), PathIsFile},
        {tree.Path("file-link"), PathIsFile},
        {tree.Path("missing"), PathUnreadable},
        {tree.Path("broken-link"), PathUnreadable},
        {tree.Path("file.avi/below"), PathUnreadable},
        {"", PathUnreadable},
    };
    // Each row is checked through both calls, and the path is printed on failure so the broken row
    // can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathKind(c.path), c.kind) << c.path;
        EXPECT_EQ(IsFolder(c.path), c.kind == PathIsFolder) << c.path;
    }
}

}  // namespace
}  // namespace rondeka
