#pragma once
// The folder search as the search benchmarks time it: into a fresh play list, with a user
// interface whose progress reports cost nothing, so that the search itself is measured.

#include <chrono>
#include <string>

#include "BenchTree.h"
#include "core/AppState.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"

namespace rondeka::bench {

class QuietUserInterface : public test::FakeUserInterface {
public:
    void ProcessPendingEvents() override {}
    SearchProgressPort& SearchProgress() override { return quiet_; }

private:
    struct QuietProgress : SearchProgressPort {
        void SetFolder(const std::string&) override {}
        void SetProgress(int) override {}
        void SetTitle(const std::string&) override {}
    } quiet_;
};

// Seconds one search of root takes; found is set to the number of files it found.
inline double TimeOurSearch(const std::string& root, int& found,
                            const ReadAheadLimits& limits = {}) {
    AppState state;
    InitMediaTypeTable(state.mediaTypes);
    ResetPlayList(state.playList);
    state.settings.kaifolder = true;
    QuietUserInterface ui;
    auto start = std::chrono::steady_clock::now();
    SearchFolder(state, ui, root, 0, SearchPacing{}, limits);
    double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    found = state.playList.PlayListCount;
    return elapsed;
}

}  // namespace rondeka::bench
