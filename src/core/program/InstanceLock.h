#pragma once
// Detects another running copy of the program for the same user: each copy holds an exclusive
// lock on one file in the user's runtime folder for as long as it runs. The operating system
// drops the lock when a copy ends, however it ends, so a crashed copy never blocks the next.

#include <string>

namespace rondeka {

class InstanceLock {
public:
    // lockPath empty: "rondeka.lock" in $XDG_RUNTIME_DIR, else /tmp/rondeka-<uid>.lock.
    explicit InstanceLock(std::string lockPath = {});
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another copy held the lock when this one was made. A lock file that cannot be
    // opened at all counts as no other copy: the program then starts as the only one.
    bool OtherCopyRunning() const { return otherCopyRunning_; }

    static std::string DefaultLockPath();

private:
    int fd_ = -1;
    bool otherCopyRunning_ = false;
};

}  // namespace rondeka
