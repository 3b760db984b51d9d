// The folder search over a large generated tree, against `find TREE -type f` on the same tree.
// Prints: BENCH search ratio=<ours / find> goal=1.5

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchTree.h"
#include "core/AppState.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"

namespace {

using namespace rondeka::bench;

constexpr int kRuns = 5;

// A user interface whose progress reports cost nothing, so that the search itself is measured.
class QuietUserInterface : public rondeka::test::FakeUserInterface {
public:
    void ProcessPendingEvents() override {}
    rondeka::SearchProgressPort& SearchProgress() override { return quiet_; }

private:
    struct QuietProgress : rondeka::SearchProgressPort {
        void SetFolder(const std::string&) override {}
        void SetProgress(int) override {}
        void SetTitle(const std::string&) override {}
    } quiet_;
};

double TimeOurSearch(const std::string& root, int& found) {
    rondeka::AppState state;
    rondeka::InitMediaTypeTable(state.mediaTypes);
    rondeka::ResetPlayList(state.playList);
    state.settings.kaifolder = true;
    QuietUserInterface ui;
    auto start = std::chrono::steady_clock::now();
    rondeka::SearchFolder(state, ui, root, 0);
    double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    found = state.playList.PlayListCount;
    return elapsed;
}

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
        std::printf("BENCH search ratio=%.2f goal=1.5\n", ours / theirs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    if (!root.empty()) RemoveBenchFolder(root);
    return status;
}
