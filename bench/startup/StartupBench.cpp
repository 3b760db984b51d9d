// How long the program takes from its start until the first frame of a clip named on its
// command line is on the screen, against libmpv alone showing the same clip in a bare window.
// Both end themselves at that frame; each is timed from fork to exit, under the same display.
// Prints: BENCH startup ratio=<ours / anchor> goal=0.85

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BenchSupport.h"

extern char** environ;

namespace {

using rondeka::bench::Median;

constexpr int kTurns = 15;

namespace fs = std::filesystem;

// Runs argv to its end and answers the wall time in seconds; negative when it failed or took
// longer than a minute.
double TimeRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(1)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(500);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("rondeka-startup-" + std::to_string(getpid()));
    fs::create_directories(work / "runtime");
    // The program runs from a folder of its own, so its settings file lands there.
    fs::copy_file(RONDEKA_PROGRAM, work / "rondeka");
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("RONDEKA_EXIT_AT_FIRST_FRAME", "1", 1);
    setenv("RONDEKA_AUDIO_OUTPUT", "null", 1);

    const std::string clip = RONDEKA_CLIP;
    const std::vector<std::string> ours = {(work / "rondeka").string(), clip};
    const std::vector<std::string> anchor = {RONDEKA_ANCHOR, clip};

    // One run of each first: the program's first start writes its settings file, and both
    // bring the libraries into the cache.
    TimeRun(ours);
    TimeRun(anchor);
    // A start takes about a second and the machine may be busy with other work: many turns,
    // taken in turn, keep the medians steady.
    std::vector<double> oursTimes, anchorTimes;
    for (int i = 0; i < kTurns; ++i) {
        oursTimes.push_back(TimeRun(ours));
        anchorTimes.push_back(TimeRun(anchor));
    }
    fs::remove_all(work);
    if (std::min(*std::min_element(oursTimes.begin(), oursTimes.end()),
                 *std::min_element(anchorTimes.begin(), anchorTimes.end())) < 0) {
        std::fprintf(stderr, "a run failed or did not show its first frame\n");
        return 1;
    }
    const double ratio = Median(oursTimes) / Median(anchorTimes);
    std::printf("# startup: program %.3f s, libmpv alone %.3f s (median of %d)\n",
                Median(oursTimes), Median(anchorTimes), kTurns);
    std::printf("BENCH startup ratio=%.3f goal=0.85\n", ratio);
    return 0;
}
