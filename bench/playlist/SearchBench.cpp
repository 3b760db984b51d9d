// The folder search over a large generated tree, against `find TREE -type f` on the same tree.
// Prints: BENCH search ratio=<ours / find> goal=1.5

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/AppState.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"

namespace {

constexpr int kTopFolders = 100;
constexpr int kFoldersBelowEach = 99;  // 100 + 100 x 99 = 10,000 folders
constexpr int kFilesPerFolder = 10;    // 100,000 files, two in ten playable
constexpr int kRuns = 5;

const char* const kExtensions[kFilesPerFolder] = {".avi", ".txt", ".jpg", ".srt", ".mpg",
                                                  ".nfo", ".png", ".doc", ".log", ".dat"};

// Progress reports that cost nothing, so that the search itself is measured.
class QuietSearchProgress : public rondeka::SearchProgressPort {
public:
    void SetFolder(const std::string&) override {}
    void SetProgress(int) override {}
    void SetTitle(const std::string&) override {}
};

class QuietUserInterface : public rondeka::test::FakeUserInterface {
public:
    void ProcessPendingEvents() override {}
    rondeka::SearchProgressPort& SearchProgress() override { return progress_; }

private:
    QuietSearchProgress progress_;
};

void FillFolder(const std::string& folder, int& serial) {
    if (mkdir(folder.c_str(), 0755) != 0) throw std::runtime_error("mkdir " + folder);
    for (int f = 0; f < kFilesPerFolder; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "clip_%07d%s", serial++, kExtensions[f]);
        int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) throw std::runtime_error("create " + folder + name);
        close(fd);
    }
}

std::string MakeTree() {
    std::string root = (std::filesystem::temp_directory_path() / "rondeka-bench-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root += "/tree/";
    int serial = 0;
    FillFolder(root, serial);
    for (int top = 0; top < kTopFolders; ++top) {
        std::string topFolder = root + "folder" + std::to_string(top) + "/";
        FillFolder(topFolder, serial);
        for (int below = 0; below < kFoldersBelowEach; ++below) {
            FillFolder(topFolder + "sub" + std::to_string(below) + "/", serial);
        }
    }
    return root;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double TimeOurSearch(const std::string& root, int& found) {
    rondeka::AppState state;
    rondeka::InitMediaTypeTable(state.mediaTypes);
    rondeka::ResetPlayList(state.playList);
    state.settings.kaifolder = true;
    QuietUserInterface ui;
    auto start = std::chrono::steady_clock::now();
    rondeka::SearchFolder(state, ui, root, 0);
    double elapsed = Seconds(std::chrono::steady_clock::now() - start);
    found = state.playList.PlayListCount;
    return elapsed;
}

double TimeFind(const std::string& root) {
    std::string command = "find '" + root + "' -type f > /dev/null";
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("find failed");
    return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main() {
    std::string root = MakeTree();
    std::string base = std::filesystem::path(root).parent_path().parent_path().string();
    int status = 0;
    try {
        int found = 0;
        TimeFind(root);  // warm the caches
        TimeOurSearch(root, found);
        double ours = 1e9;
        double theirs = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            theirs = std::min(theirs, TimeFind(root));
            ours = std::min(ours, TimeOurSearch(root, found));
        }
        if (found != kTopFolders * (kFoldersBelowEach + 1) * 2 + 2) {
            std::fprintf(stderr, "search found %d files\n", found);
            status = 1;
        }
        std::fprintf(stderr, "search %.1f ms, find %.1f ms (best of %d)\n", ours * 1e3,
                     theirs * 1e3, kRuns);
        std::printf("BENCH search ratio=%.2f goal=1.5\n", ours / theirs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    return status;
}
