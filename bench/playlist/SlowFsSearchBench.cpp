// The folder search through a slow file system, as on a network share: a tree of 20,000 files in
// 2,000 folders seen through the benchmark's own FUSE file system (slow_pass_through_fs), which
// waits 2 ms on every folder open and every listing, against `find MOUNT -type f` through the
// same mount. The benchmark mounts it in its own folder and unmounts it at the end, also when it
// fails; should the benchmark die, the file system unmounts itself.
// Prints: BENCH search-slow-fs ratio=<ours / find> goal=0.3

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchTree.h"
#include "QuietSearch.h"
#include "support/SlowMount.h"

namespace {

using namespace rondeka::bench;

constexpr int kSlowTopFolders = 20;
constexpr int kSlowFoldersBelowEach = 99;  // 20 + 20 x 99 folders and the root: 2,001 folders
constexpr int kRuns = 2;

}  // namespace

int main() {
    int status = 0;
    std::string root;
    try {
        root = MakeTree(kSlowTopFolders, kSlowFoldersBelowEach);
        const std::string mountPoint =
            (std::filesystem::path(root).parent_path().parent_path() / "mnt/").string();
        std::filesystem::create_directory(mountPoint);
        const std::string helper =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "slow_pass_through_fs")
                .string();
        rondeka::test::SlowMount mount(helper, root, mountPoint);

        int found = 0;
        TimeOurSearch(mountPoint, found);  // warm the caches below the slow file system
        double ours = 1e9;
        double theirs = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            theirs = std::min(theirs, TimeFind(mountPoint));
            ours = std::min(ours, TimeOurSearch(mountPoint, found));
        }
        if (found != PlayableInTree(kSlowTopFolders, kSlowFoldersBelowEach)) {
            std::fprintf(stderr, "search found %d files\n", found);
            status = 1;
        }
        std::fprintf(stderr,
                     "search %.1f ms, find %.1f ms through the slow file system (best of %d)\n",
                     ours * 1e3, theirs * 1e3, kRuns);
        std::printf("BENCH search-slow-fs ratio=%.2f goal=0.3\n", ours / theirs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    if (!root.empty()) RemoveBenchFolder(root);
    return status;
}
