// How long the window's events wait during the search of one folder that holds 100,000 files
// (two in ten playable), with the search progress dialog on the screen: a timer asks to run
// every millisecond, and the longest gap between its runs from the moment the search is asked
// for until it has ended (the dialog's appearance and closing included) is the wait. The worst
// of several searches counts, after one that brings the window system's resources and the
// folder into memory, as a running program has them.
// Prints: BENCH search-stall ratio=<longest wait / 50 ms> goal=1.0

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchTree.h"
#include "SearchDialogHarness.h"

using namespace rondeka::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 100000;
constexpr int kRuns = 3;
constexpr double kLongestAllowedWait = 0.050;  // seconds

// The longest wait of the event loop during one search of folder.
double LongestWait(SearchDialogHarness& harness, const std::string& folder, int& found) {
    double longest = 0;
    bool searching = false;
    Clock::time_point lastRun;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!searching) return;
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, Seconds(now - lastRun));
        lastRun = now;
    });
    ticker.start(1);
    QTimer::singleShot(0, [&] {
        searching = true;
        lastRun = Clock::now();
        found = harness.Build(folder);
        longest = std::max(longest, Seconds(Clock::now() - lastRun));
        searching = false;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return longest;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int status = 0;
    std::string folder;
    try {
        folder = MakeBenchFolder() + "one/";
        int serial = 0;
        FillFolder(folder, kFiles, serial);
        SearchDialogHarness harness;
        int found = 0;
        LongestWait(harness, folder, found);
        double worst = 0;
        for (int run = 0; run < kRuns; ++run) {
            worst = std::max(worst, LongestWait(harness, folder, found));
            if (found != kFiles / kFilesPerFolder * 2) {
                std::fprintf(stderr, "search found %d files\n", found);
                status = 1;
            }
        }
        std::fprintf(stderr, "longest wait of the events during the search: %.1f ms\n",
                     worst * 1e3);
        std::printf("BENCH search-stall ratio=%.2f goal=1.0\n", worst / kLongestAllowedWait);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    if (!folder.empty()) RemoveBenchFolder(folder);
    return status;
}
