#pragma once
// A folder tree made for one test under the temporary folder and removed afterwards.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

namespace rondeka::test {

// A TempFolder with helpers for building trees of folders, files and links in it.
class TempTree {
public:
    TempTree() = default;
    ~TempTree() {
        std::error_code ignored;
        // Give back any permission a test took away, so that the folder can remove everything.
        for (auto it = std::filesystem::recursive_directory_iterator(root(), ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                chmod(it->path().c_str(), 0755);
            }
        }
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The tree's folder, ending in "/".
    const std::string& root() const { return folder_.path(); }
    std::string Path(const std::string& relative) const { return root() + relative; }

    void Folder(const std::string& relative) const {
        std::filesystem::create_directories(Path(relative));
    }
    // A file of `size` bytes; its folders are made as needed.
    void File(const std::string& relative, size_t size = 0) const {
        std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create " + path.string());
        if (size > 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) {
            close(fd);
            throw std::runtime_error("cannot size " + path.string());
        }
        close(fd);
    }
    void Link(const std::string& target, const std::string& relative) const {
        if (symlink(target.c_str(), Path(relative).c_str()) != 0) {
            throw std::runtime_error("cannot link " + relative);
        }
    }
    // Sets the modification time to a local date and time.
    void Touch(const std::string& relative, int year, int month, int day, int hour, int minute,
               int second) const {
        struct tm local = {};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = mktime(&local);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        if (utimensat(AT_FDCWD, Path(relative).c_str(), times, 0) != 0) {
            throw std::runtime_error("cannot touch " + relative);
        }
    }

private:
    TempFolder folder_;
};

}  // namespace rondeka::test
