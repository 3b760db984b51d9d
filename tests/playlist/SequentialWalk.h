#pragma once
// The folder search done the plain way, for tests to hold the real one against: one folder at a
// time, depth first in listing order, each folder searched once whatever links lead to it. It
// records what the search must report: the entries, the folders told to the progress dialog,
// the busy values and the final counter.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "playlist/PlayList.h"

namespace rondeka::test {

struct WalkRecord {
    std::vector<PlayListEntry> entries;
    std::vector<std::string> folders;
    std::vector<int> progress;
    int32_t counter = 0;

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const PlayListEntry& entry : entries) paths.push_back(entry.FullPath);
        return paths;
    }
};

class SequentialWalk {
public:
    SequentialWalk(bool subFolders, std::function<bool(const std::string&)> playable)
        : subFolders_(subFolders), playable_(std::move(playable)) {}

    WalkRecord Run(std::string folder, int32_t counter = 0) {
        record_ = {};
        searched_.clear();
        if (folder.back() != '/') folder += '/';
        record_.counter = Walk(folder, counter);
        return record_;
    }

private:
    int32_t Walk(const std::string& folder, int32_t counter) {
        struct stat self;
        if (stat(folder.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) return counter;
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) return counter;
        if (!searched_.insert({self.st_dev, self.st_ino}).second) {
            closedir(dir);
            return counter;
        }
        record_.folders.push_back(folder);
        std::vector<std::string> names;
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
        }
        closedir(dir);

        for (const std::string& name : names) {
            const std::string path = folder + name;
            struct stat info;
            const bool known = stat(path.c_str(), &info) == 0;
            // Where the folder's entries cannot be looked at (no search permission), the
            // listing still tells files and folders apart.
            unsigned char type = DT_UNKNOWN;
            if (!known) {
                type = TypeInListing(folder, name);
            } else if (S_ISDIR(info.st_mode)) {
                type = DT_DIR;
            } else if (S_ISREG(info.st_mode)) {
                type = DT_REG;
            }
            if (type == DT_DIR) {
                if (!subFolders_) continue;
                record_.progress.push_back(counter % 100);
                counter = Walk(path + "/", counter + 1);
                continue;
            }
            if (type != DT_REG || !playable_(name)) continue;
            if (record_.entries.size() < static_cast<size_t>(kMaxPlayListCount)) {
                record_.entries.push_back(Entry(path, known ? &info : nullptr));
                ++counter;
            }
        }
        return counter;
    }

    static unsigned char TypeInListing(const std::string& folder, const std::string& name) {
        unsigned char type = DT_UNKNOWN;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (name == entry->d_name) type = entry->d_type;
            }
            closedir(dir);
        }
        return type;
    }

    static PlayListEntry Entry(const std::string& path, const struct stat* info) {
        PlayListEntry entry;
        entry.FullPath = path;
        if (info == nullptr) return entry;
        struct tm local;
        char text[32];
        localtime_r(&info->st_mtime, &local);
        strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
        entry.DateText = text;
        entry.FileSize = static_cast<int32_t>(std::min<off_t>(info->st_size, INT32_MAX));
        entry.TrueFileSize = info->st_size;
        return entry;
    }

    bool subFolders_;
    std::function<bool(const std::string&)> playable_;
    std::set<std::pair<dev_t, ino_t>> searched_;
    WalkRecord record_;
};

}  // namespace rondeka::test
