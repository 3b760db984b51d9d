#pragma once
// The generated trees the search benchmarks walk, and `find`, the search they are measured
// against. Each tree lives in a fresh folder under the temporary folder.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rondeka::bench {

constexpr int kTopFolders = 100;
constexpr int kFoldersBelowEach = 99;  // 100 + 100 x 99 = 10,000 folders
constexpr int kFilesPerFolder = 10;    // 100,000 files, two in ten playable
// What the search of the tree must find: two files of every folder, the root's included.
constexpr int kPlayableInTree = kTopFolders * (kFoldersBelowEach + 1) * 2 + 2;

inline const char* const kExtensions[kFilesPerFolder] = {".avi", ".txt", ".jpg", ".srt", ".mpg",
                                                         ".nfo", ".png", ".doc", ".log", ".dat"};

// count empty files in folder (made here), their extensions taking turns as above.
inline void FillFolder(const std::string& folder, int count, int& serial) {
    if (mkdir(folder.c_str(), 0755) != 0) throw std::runtime_error("mkdir " + folder);
    for (int f = 0; f < count; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "clip_%07d%s", serial++, kExtensions[f % kFilesPerFolder]);
        int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("create " + folder + name);
        close(fd);
    }
}

// A fresh folder of the benchmark's own; answers it with a trailing "/".
inline std::string MakeBenchFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "rondeka-bench-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return base + "/";
}

// A tree of topFolders folders, each with foldersBelowEach folders in it, and kFilesPerFolder
// files in every folder, the root's included; answers its root, with a trailing "/".
inline std::string MakeTree(int topFolders, int foldersBelowEach) {
    std::string root = MakeBenchFolder() + "tree/";
    int serial = 0;
    FillFolder(root, kFilesPerFolder, serial);
    for (int top = 0; top < topFolders; ++top) {
        std::string topFolder = root + "folder" + std::to_string(top) + "/";
        FillFolder(topFolder, kFilesPerFolder, serial);
        for (int below = 0; below < foldersBelowEach; ++below) {
            FillFolder(topFolder + "sub" + std::to_string(below) + "/", kFilesPerFolder, serial);
        }
    }
    return root;
}

// What the search of such a tree must find: two files of every folder.
constexpr int PlayableInTree(int topFolders, int foldersBelowEach) {
    return (1 + topFolders * (foldersBelowEach + 1)) * 2;
}

// The tree of 10,000 folders and 100,000 files.
inline std::string MakeTree() { return MakeTree(kTopFolders, kFoldersBelowEach); }
static_assert(PlayableInTree(kTopFolders, kFoldersBelowEach) == kPlayableInTree);

// Removes the benchmark folder that holds path (made by MakeBenchFolder).
inline void RemoveBenchFolder(const std::string& path) {
    std::filesystem::path base = path;
    while (base.has_parent_path() && base.filename().string().rfind("rondeka-bench-", 0) != 0) {
        base = base.parent_path();
    }
    std::error_code ignored;
    if (base.filename().string().rfind("rondeka-bench-", 0) == 0) {
        std::filesystem::remove_all(base, ignored);
    }
}

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

inline double TimeFind(const std::string& root) {
    std::string command = "find '" + root + "' -type f > /dev/null";
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("find failed");
    return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace rondeka::bench
