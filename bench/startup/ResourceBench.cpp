// What the program costs while it plays: a 10-second 1920 x 1080 clip named on its command
// line, played to its end and shown for real (OpenGL under the X display), against the mpv
// player playing the same clip with the same video output (OpenGL) and audio output (null).
// The clip is made here with ffmpeg. Each side runs three times; the medians count.
// Prints: BENCH memory-1080p ratio=<peak resident memory, ours / mpv> goal=1.1
//         BENCH cpu-1080p ratio=<CPU time, ours / mpv> goal=1.2

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

namespace fs = std::filesystem;

struct Usage {
    double peakMegabytes = -1;
    double cpuSeconds = -1;
};

// Runs args to its end and answers its peak resident memory and CPU time (user and system);
// both negative when it failed or ran for more than two minutes.
Usage Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    rusage usage{};
    for (;;) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(2)) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return {};
        }
        usleep(2000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {usage.ru_maxrss / 1024.0, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

}  // namespace

int main() {
    const fs::path work =
        fs::temp_directory_path() / ("rondeka-resources-" + std::to_string(getpid()));
    fs::create_directories(work / "runtime");
    // The program runs from a folder of its own, so its settings file lands there.
    fs::copy_file(RONDEKA_PROGRAM, work / "rondeka");
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("RONDEKA_EXIT_AT_LIST_END", "1", 1);
    setenv("RONDEKA_AUDIO_OUTPUT", "null", 1);

    // H.264 picture and AAC sound, in a .mov so that the program plays it by default.
    const std::string clip = (work / "clip1080.mov").string();
    const std::string make =
        "ffmpeg -hide_banner -loglevel error -y"
        " -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10"
        " -f lavfi -i sine=frequency=440:duration=10"
        " -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac '" +
        clip + "'";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "bench_resources: ffmpeg could not make the clip\n");
        return 1;
    }

    const std::vector<std::string> ours = {(work / "rondeka").string(), clip};
    // The program shows the picture through mpv's own OpenGL output (EGL on X11) in a window of
    // the X display; the player is told the same output, since its probing tries DRM first and
    // under Xvfb gives up there.
    const std::vector<std::string> peer = {
        "mpv",       "--no-config", "--vo=gpu",      "--gpu-api=opengl", "--gpu-context=x11egl",
        "--ao=null", "--hwdec=no",  "--osd-level=0", "--really-quiet",   clip};
    Run(ours);  // the first start writes the settings file
    std::vector<double> oursMemory, oursCpu, peerMemory, peerCpu;
    for (int i = 0; i < 3; ++i) {
        const Usage a = Run(ours);
        const Usage b = Run(peer);
        if (a.cpuSeconds < 0 || b.cpuSeconds < 0) {
            std::fprintf(stderr, "bench_resources: a run failed or did not end (%s)\n",
                         a.cpuSeconds < 0 ? "the program" : "mpv");
            fs::remove_all(work);
            return 1;
        }
        oursMemory.push_back(a.peakMegabytes);
        oursCpu.push_back(a.cpuSeconds);
        peerMemory.push_back(b.peakMegabytes);
        peerCpu.push_back(b.cpuSeconds);
    }
    fs::remove_all(work);
    std::printf("# 1080p: program %.1f MB, %.2f s CPU; mpv %.1f MB, %.2f s CPU (medians of 3)\n",
                Median(oursMemory), Median(oursCpu), Median(peerMemory), Median(peerCpu));
    std::printf("BENCH memory-1080p ratio=%.3f goal=1.1\n",
                Median(oursMemory) / Median(peerMemory));
    std::printf("BENCH cpu-1080p ratio=%.3f goal=1.2\n", Median(oursCpu) / Median(peerCpu));
    return 0;
}
