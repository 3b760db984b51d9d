// The folder search over a large generated tree, against `find TREE -type f` on the same tree.
// Prints: BENCH search ratio=<ours / find> goal=0.5

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchTree.h"
#include "QuietSearch.h"

namespace {

using namespace rondeka::bench;

// Each side's best of this many runs, the two taking turns: on a machine shared with other work
// the best runs are the ones least disturbed by it.
constexpr int kRuns = 10;

}  // namespace

int main() {
    int status = 0;
    std::string root;
    try {
        root = MakeTree();
        int found = 0;
        TimeFind(root);  // warm the caches
        TimeOurSearch(root, found);
        double ours = 1e9;
        double theirs = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            theirs = std::min(theirs, TimeFind(root));
            ours = std::min(ours, TimeOurSearch(root, found));
        }
        if (found != kPlayableInTree) {
            std::fprintf(stderr, "search found %d files\n", found);
            status = 1;
        }
        std::fprintf(stderr, "search %.1f ms, find %.1f ms (best of %d)\n", ours * 1e3,
                     theirs * 1e3, kRuns);
        std::printf("BENCH search ratio=%.2f goal=0.5\n", ours / theirs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    if (!root.empty()) RemoveBenchFolder(root);
    return status;
}
