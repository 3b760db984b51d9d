// The folder search through a slow file system, as on a network share: a tree of 20,000 files in
// 2,000 folders seen through the benchmark's own FUSE file system (slow_pass_through_fs), which
// waits 2 ms on every folder open and every listing, against `find MOUNT -type f` through the
// same mount. The benchmark mounts it in its own folder and unmounts it at the end, also when it
// fails; should the benchmark die, the file system unmounts itself.
// Prints: BENCH search-slow-fs ratio=<ours / find> goal=0.3

#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "BenchTree.h"
#include "QuietSearch.h"

namespace {

using namespace rondeka::bench;
using namespace std::chrono_literals;

constexpr int kSlowTopFolders = 20;
constexpr int kSlowFoldersBelowEach = 99;  // 20 + 20 x 99 folders and the root: 2,001 folders
constexpr int kRuns = 2;

bool IsMountPoint(const std::string& path) {
    struct stat self, parent;
    return stat(path.c_str(), &self) == 0 && stat((path + "..").c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

// The slow file system, showing source at mountPoint for as long as it lives.
class SlowMount {
public:
    SlowMount(const std::string& source, const std::string& mountPoint) : mountPoint_(mountPoint) {
        const std::string helper =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "slow_pass_through_fs")
                .string();
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            // Unmounts itself when the benchmark ends in any way.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            execl(helper.c_str(), helper.c_str(), source.c_str(), mountPoint.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (auto waited = 0ms; !IsMountPoint(mountPoint_); waited += 10ms) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the slow file system did not start: " + helper);
            }
            if (waited > 10s) {
                Unmount();
                throw std::runtime_error("the slow file system was not mounted in time");
            }
            std::this_thread::sleep_for(10ms);
        }
    }
    ~SlowMount() { Unmount(); }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

private:
    void Unmount() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);  // it unmounts and ends
            int status = 0;
            auto waited = 0ms;
            while (waitpid(pid_, &status, WNOHANG) == 0) {
                if (waited > 5s) {
                    kill(pid_, SIGKILL);
                    waitpid(pid_, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(10ms);
                waited += 10ms;
            }
            pid_ = -1;
        }
        if (IsMountPoint(mountPoint_)) umount2(mountPoint_.c_str(), MNT_DETACH);
    }

    std::string mountPoint_;
    pid_t pid_ = -1;
};

}  // namespace

int main() {
    int status = 0;
    std::string root;
    try {
        root = MakeTree(kSlowTopFolders, kSlowFoldersBelowEach);
        const std::string mountPoint =
            (std::filesystem::path(root).parent_path().parent_path() / "mnt/").string();
        std::filesystem::create_directory(mountPoint);
        SlowMount mount(root, mountPoint);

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
