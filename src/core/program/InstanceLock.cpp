#include "core/program/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace rondeka {

std::string InstanceLock::DefaultLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/rondeka.lock";
    return "/tmp/rondeka-" + std::to_string(getuid()) + ".lock";
}

namespace {

int FlockRetrying(int fd, int operation) {
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

InstanceLock::InstanceLock(std::string lockPath) {
    if (lockPath.empty()) lockPath = DefaultLockPath();
    // O_NOFOLLOW: in a shared /tmp another user could plant a link to a file of ours.
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    // Every running copy holds a shared lock; an exclusive lock can only be had while no other
    // copy runs. Each copy keeps its shared lock, so a copy started while two run sees them even
    // after the first has ended.
    if (FlockRetrying(fd_, LOCK_EX | LOCK_NB) != 0) {
        otherCopyRunning_ = (errno == EWOULDBLOCK);
    }
    if (FlockRetrying(fd_, LOCK_SH) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace rondeka
