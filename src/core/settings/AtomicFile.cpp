#include "core/settings/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace rondeka {

namespace {

// Closes a descriptor when it goes out of scope, unless released first.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows up here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The path that a write must replace: path itself, or the file a symbolic link points to.
bool ResolveTarget(const std::string& path, std::string& target) {
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
        if (!resolved) return false;  // a dangling or looping link: nothing sane to replace
        target = resolved.get();
        return true;
    }
    target = path;
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A temporary file older than this is left over whatever its name says: writing a settings
// file takes milliseconds, and a process id may have been handed to another program since.
constexpr time_t kStaleAfterSeconds = 3600;

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process id in a temporary file's name "<target>.tmp-<pid>-<count>-<nanoseconds>", or
// nullopt when name is not one of ours for target.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName)) return std::nullopt;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTemporaryMark)) return std::nullopt;
    name.remove_prefix(kTemporaryMark.size());
    long long numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        size_t digits = 0;
        while (digits < name.size() && digits < 18 && name[digits] >= '0' && name[digits] <= '9') {
            numbers[i] = numbers[i] * 10 + (name[digits] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        name.remove_prefix(digits);
        if (i < 2) {
            if (!name.starts_with('-')) return std::nullopt;
            name.remove_prefix(1);
        }
    }
    if (!name.empty() || numbers[0] <= 0 || numbers[0] > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(numbers[0]);
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Creates a new, empty temporary file beside target with mode 0666 less the umask.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        temporaryPath = target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                        std::to_string(++counter) + "-" + std::to_string(now.tv_nsec);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Without this the rename may not survive a power cut; the file itself is complete either
    // way, so a failure here is not a failed write.
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) return ReadResult::Read;
        if (got < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return ReadResult::Failed;  // EISDIR for a folder lands here too
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    std::string target;
    if (!ResolveTarget(path, target)) return false;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) return false;
        if (::access(target.c_str(), W_OK) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temporaryPath;
    FileDescriptor fd(CreateTemporaryBeside(target, temporaryPath));
    if (fd.get() < 0) return false;

    bool ok = WriteAll(fd.get(), bytes);
    if (ok && exists) {
        // Root may hand the file back to its owner; anyone else keeps the file as their own.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
        }
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporaryPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& path) {
    std::string target;
    if (path.empty() || !ResolveTarget(path, target)) return 0;
    const std::string folder = FolderOf(target);
    const std::string targetName = BaseNameOf(target);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return 0;
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const auto owner = TemporaryOwner(entry->d_name, targetName);
        if (!owner) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;
        }
        // This process writes one file at a time and is not writing now, so a name with its
        // own id is left from an earlier process that had the same id.
        const bool ownerGone = *owner == ::getpid() || !ProcessRuns(*owner);
        if (!ownerGone && now - info.st_mtime < kStaleAfterSeconds) continue;
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace rondeka
