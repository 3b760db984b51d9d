#include "playlist/FolderReading.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <ctime>
#include <limits>

namespace rondeka {
namespace {

// The modification time as local "yyyymmddhhmmss"; empty when it cannot be told in 14 digits.
std::string FormatDateText(time_t time) {
    struct tm local;
    if (localtime_r(&time, &local) == nullptr) return {};
    int year = local.tm_year + 1900;
    if (year < 0 || year > 9999) return {};
    char text[14];
    auto put = [&text](int at, int width, int value) {
        for (int digit = width - 1; digit >= 0; --digit) {
            text[at + digit] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, 4, year);
    put(4, 2, local.tm_mon + 1);
    put(6, 2, local.tm_mday);
    put(8, 2, local.tm_hour);
    put(10, 2, local.tm_min);
    put(12, 2, local.tm_sec);
    return std::string(text, sizeof text);
}

// FileSize is a signed 32-bit number: a file of 2 GiB or more is held as INT32_MAX, so it
// still sorts as the largest.
int32_t ClampedFileSize(off_t size) {
    constexpr off_t kLargest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<off_t>(size, 0, kLargest));
}

// The room the longest entry takes in a listing: its header, a name of NAME_MAX bytes and its
// end, rounded up to the entries' alignment.
constexpr size_t kLongestEntry =
    (offsetof(dirent64, d_name) + NAME_MAX + 1 + alignof(dirent64) - 1) / alignof(dirent64) *
    alignof(dirent64);

}  // namespace

FileStamp StampOf(const struct stat* info) {
    if (info == nullptr) return {};
    return {true, info->st_mtim.tv_sec, info->st_size};
}

FileDetails DetailsWriter::Details(const FileStamp& stamp) {
    FileDetails details;
    if (!stamp.known) return details;
    if (!told_ || stamp.modified != lastModified_) {
        lastDateText_ = FormatDateText(stamp.modified);
        lastModified_ = stamp.modified;
        told_ = true;
    }
    details.DateText = lastDateText_;
    details.FileSize = ClampedFileSize(stamp.size);
    details.TrueFileSize = std::max<off_t>(stamp.size, 0);
    return details;
}

FileDetails DetailsOf(const struct stat* info) { return DetailsWriter().Details(StampOf(info)); }

void FolderListing::Add(std::string_view name, Kind kind, FileStamp stamp) {
    if (kind == Kind::SubFolder) subFolders_.push_back(static_cast<uint32_t>(items_.size()));
    items_.push_back(
        {static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), kind, stamp});
    names_.append(name);
}

void FolderListing::Read(int fd, const ListingRules& rules, const std::atomic<bool>& stop,
                         bool listedWhole) {
    // The entries straight from the system, a buffer at a time: a directory stream would look
    // at the folder again, which OpenFolder has done.
    alignas(dirent64) char buffer[32768];
    ssize_t filled;
    while ((filled = getdents64(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            if (stop.load(std::memory_order_relaxed)) break;
            Take(fd, entry->d_name, entry->d_type, rules);
        }
        if (stop.load(std::memory_order_relaxed)) break;
        if (listedWhole && filled <= static_cast<ssize_t>(sizeof buffer - kLongestEntry)) break;
    }
    // A listing that fails part way keeps the entries read so far.
}

void FolderListing::Take(int fd, const char* cName, unsigned char type, const ListingRules& rules) {
    // "." and "..", and every hidden name, begin with ".".
    if (cName[0] == '.') return;
    const std::string_view name = cName;
    struct stat info;
    const struct stat* known = nullptr;
    int playable = -1;  // not asked yet
    if (type == DT_LNK || type == DT_UNKNOWN) {
        // Only a sub-folder or a playable file can contribute: skip the look-up otherwise.
        if (!rules.subFolders) {
            playable = rules.playable(name);
            if (!playable) return;
        }
        if (fstatat(fd, cName, &info, 0) != 0) return;
        known = &info;
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
        if (rules.subFolders) Add(name, Kind::SubFolder);
    } else if (type == DT_REG) {
        if (playable < 0) playable = rules.playable(name);
        if (!playable) return;
        // A playable file whose date or size cannot be read is still listed, without them.
        if (known == nullptr && fstatat(fd, cName, &info, 0) == 0) known = &info;
        Add(name, Kind::PlayableFile, StampOf(known));
    }
}

int OpenFolder(int at, const char* path, FolderId& id) {
    const int fd = openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return -1;
    }
    id = {info.st_dev, info.st_ino};
    return fd;
}

}  // namespace rondeka
