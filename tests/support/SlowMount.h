#pragma once
// The project's own FUSE file system (slow_pass_through_fs) mounted for a test or a benchmark:
// a folder of the real file system shown at a mount point as a network share shows it, slowly,
// and, when told, not at all (as a server that went away). It is mounted in a child process and
// unmounted when the object goes, also when the test fails; should the test die, the file
// system unmounts itself.

#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace rondeka::test {

inline bool IsMountPoint(const std::string& path) {
    struct stat self, parent;
    return stat(path.c_str(), &self) == 0 && stat((path + "/..").c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

class SlowMount {
public:
    // Shows source at mountPoint (an existing empty folder) through the file system program
    // helper. With a hang control (a path outside the mount), StopAnswering and AnswerAgain
    // work. Throws std::runtime_error when it cannot be mounted (no /dev/fuse, no right to
    // mount).
    SlowMount(const std::string& helper, const std::string& source, const std::string& mountPoint,
              const std::string& hangControl = {})
        : mountPoint_(mountPoint), hangControl_(hangControl) {
        using namespace std::chrono_literals;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            // Unmounts itself when the test ends in any way.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            if (hangControl.empty()) {
                execl(helper.c_str(), helper.c_str(), source.c_str(), mountPoint.c_str(),
                      static_cast<char*>(nullptr));
            } else {
                execl(helper.c_str(), helper.c_str(), "--hang-while", hangControl.c_str(),
                      source.c_str(), mountPoint.c_str(), static_cast<char*>(nullptr));
            }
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
    ~SlowMount() {
        AnswerAgain();
        Unmount();
    }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    // From now on every request waits, until AnswerAgain.
    void StopAnswering() {
        std::remove((hangControl_ + ".held").c_str());
        if (std::FILE* file = std::fopen(hangControl_.c_str(), "w")) std::fclose(file);
    }
    void AnswerAgain() {
        if (!hangControl_.empty()) std::remove(hangControl_.c_str());
    }
    // Whether a request has come, and waits, since StopAnswering.
    bool HoldsARequest() const {
        struct stat info;
        return stat((hangControl_ + ".held").c_str(), &info) == 0;
    }

private:
    void Unmount() {
        using namespace std::chrono_literals;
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
        // Where a file was still open on it the mount may be left over, unanswered: it goes.
        umount2(mountPoint_.c_str(), MNT_DETACH);
    }

    std::string mountPoint_;
    std::string hangControl_;
    pid_t pid_ = -1;
};

// Has a stopped share answer again after a long while, in case the code under test waits for
// it after all: the test then goes on, and fails, instead of hanging.
class ShareWatchdog {
public:
    explicit ShareWatchdog(SlowMount& mount)
        : thread_([this, &mount] {
              std::unique_lock lock(mutex_);
              if (!stopped_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  fired_ = true;
                  mount.AnswerAgain();
              }
          }) {}
    ~ShareWatchdog() { Stop(); }
    ShareWatchdog(const ShareWatchdog&) = delete;
    ShareWatchdog& operator=(const ShareWatchdog&) = delete;

    // Whether it had to have the share answer; once stopped it never does.
    bool Stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        stopped_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace rondeka::test
