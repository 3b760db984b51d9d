// Building a play list with the search progress dialog on the screen, over the search
// benchmark's tree of 10,000 folders and 100,000 files, against `find TREE -type f`.
// Prints: BENCH search-dialog ratio=<ours / find> goal=2.0

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchTree.h"
#include "SearchDialogHarness.h"

using namespace rondeka::bench;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    constexpr int kRuns = 5;
    int status = 0;
    std::string root;
    try {
        root = MakeTree();
        SearchDialogHarness harness;
        TimeFind(root);  // warm the caches
        harness.Build(root);
        double ours = 1e9, theirs = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            theirs = std::min(theirs, TimeFind(root));
            const auto start = std::chrono::steady_clock::now();
            const int found = harness.Build(root);
            ours = std::min(ours, Seconds(std::chrono::steady_clock::now() - start));
            if (found != kPlayableInTree) {
                std::fprintf(stderr, "search found %d files\n", found);
                status = 1;
            }
        }
        std::fprintf(stderr, "search with its dialog %.1f ms, find %.1f ms (best of %d)\n",
                     ours * 1e3, theirs * 1e3, kRuns);
        std::printf("BENCH search-dialog ratio=%.2f goal=2.0\n", ours / theirs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    if (!root.empty()) RemoveBenchFolder(root);
    return status;
}
