#pragma once
// Runs part of a test as an ordinary user. Permission bits do not stop root, and CI runs the
// tests as root: there, tests of unreadable files and folders fork a child that becomes the
// user "nobody" and runs the checks, which then meet the same refusals a user would.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/ProcessCounts.h"

namespace rondeka::test {

// Waits, five seconds at most, until this process runs on one thread. An earlier search leaves
// its reading threads to end on their own; forked while they run, the child would start its
// own threads in a copy of a many-threaded process, which ThreadSanitizer refuses.
inline void AwaitSingleThread() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() > 1 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

enum class Privileges { Dropped, Unchanged, CannotDrop };

// Runs checks as this process when it is not root (Unchanged). As root, runs them in a child
// process as "nobody", after handing every entry under the folders in owned to that user
// (Dropped); the child's failed expectations are printed by the child and fail the test here.
// CannotDrop: there is no such user or the change was refused, and nothing ran.
inline Privileges RunAsOrdinaryUser(const std::vector<std::string>& owned,
                                    const std::function<void()>& checks) {
    if (::geteuid() != 0) {
        checks();
        return Privileges::Unchanged;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return Privileges::CannotDrop;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    constexpr int kRefused = 77;
    AwaitSingleThread();
    const pid_t child = ::fork();
    if (child == 0) {
        std::error_code ignored;
        for (const std::string& folder : owned) {
            ::lchown(folder.c_str(), uid, gid);
            for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
                ::lchown(it->path().c_str(), uid, gid);
            }
        }
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            ::_exit(kRefused);
        }
        checks();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return Privileges::CannotDrop;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kRefused) return Privileges::CannotDrop;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks run as an ordinary user failed (see above), status " << status;
    return Privileges::Dropped;
}

}  // namespace rondeka::test
