// The search, with its folders read ahead on threads, against the plain one-folder-at-a-time
// walk on random trees: the same entries, byte for byte, in the same order, with the same
// reports to the progress dialog, whatever the number of threads and the room ahead.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SequentialWalk.h"
#include "core/AppState.h"
#include "core/media/PlayableFile.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;
using test::Privileges;
using test::RunAsOrdinaryUser;
using test::SequentialWalk;
using test::TempTree;
using test::WalkRecord;

// A random tree of folders, files and links, with some folders to be locked once the test runs
// as an ordinary user.
class RandomTree {
public:
    RandomTree(unsigned seed, int manyFiles) : random_(seed) {
        MakeFolder("", 4);
        if (manyFiles > 0) {
            const std::string many = Pick(folders_) + "many/";
            for (int n = 0; n < manyFiles; ++n) tree_.File(many + "m" + std::to_string(n) + ".avi");
        }
        const int links = Below(8);
        for (int n = 0; n < links; ++n) AddLink(n);
    }

    const std::string& root() const { return tree_.root(); }

    // Takes away the permissions chosen for some folders.
    void Lock() const {
        for (const auto& [folder, mode] : locks_) {
            ASSERT_EQ(chmod(tree_.Path(folder).c_str(), mode), 0) << folder;
        }
    }

private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }

    void MakeFolder(const std::string& folder, int depthLeft) {
        tree_.Folder(folder.empty() ? "." : folder);
        folders_.push_back(folder);
        static const char* const kFileNames[] = {
            "clip%d.avi", "Movie%d.MPG", "song%d.mp3", ".hidden%d.avi", "\xff\xfe%d.avi",
            "noext%d",    "note%d.txt",  "a.%d.Avi",   "space %d.wav",  "\x80%d\xc3.mid",
        };
        const int files = Below(7);
        for (int n = 0; n < files; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, kFileNames[Below(10)], n);
            const std::string path = folder + name;
            tree_.File(path, static_cast<size_t>(Below(5000)));
            tree_.Touch(path, 1990 + Below(45), 1 + Below(12), 1 + Below(28), Below(24), Below(60),
                        Below(60));
            files_.push_back(path);
        }
        if (Below(10) == 0) mkfifo(tree_.Path(folder + "pipe.avi").c_str(), 0644);
        static const char* const kFolderNames[] = {"d%d", "\x80sub%d", ".hid%d", "with space %d"};
        const int subFolders = depthLeft <= 0 ? 0 : folder.empty() ? 3 + Below(3) : Below(5);
        for (int n = 0; n < subFolders; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, kFolderNames[Below(4)], n);
            MakeFolder(folder + name + "/", depthLeft - 1 - Below(2));
        }
        // No permission at all; search but no listing; listing but no look at the entries.
        static const mode_t kLocks[] = {0, 0111, 0444};
        if (!folder.empty() && Below(8) == 0) locks_.emplace_back(folder, kLocks[Below(3)]);
    }

    void AddLink(int n) {
        const std::string folder = Pick(folders_);
        const std::string at = folder + "link" + std::to_string(n);
        switch (Below(7)) {
            case 0:  // to any folder, often an ancestor, a sibling or itself
                tree_.Link(tree_.Path(Pick(folders_)), at);
                break;
            case 1:  // up, but never out of the tree
                tree_.Link(folder.empty() ? "." : "..", at);
                break;
            case 2:
                tree_.Link(".", at + ".avi");
                break;
            case 3:  // a chain through the links made before
                tree_.Link(n > 0 ? "link" + std::to_string(n - 1) : "nowhere", at);
                break;
            case 4:
                tree_.Link(tree_.Path("nowhere"), at + ".avi");
                break;
            default:  // to a file, as a playable name or not
                if (files_.empty()) break;
                tree_.Link(tree_.Path(Pick(files_)), at + (Below(2) ? ".mov" : ".dat"));
                break;
        }
    }

    std::mt19937 random_;
    TempTree tree_;
    std::vector<std::string> folders_;  // relative, ending in "/"; the root is ""
    std::vector<std::string> files_;
    std::vector<std::pair<std::string, mode_t>> locks_;
};

// Tells the first difference between what was found and what the plain walk found.
void ExpectSame(const PlayList& list, const FakeUserInterface& ui, int32_t counter,
                const WalkRecord& expected, const std::string& what) {
    ASSERT_EQ(list.PlayListCount, static_cast<int16_t>(expected.entries.size())) << what;
    for (size_t n = 0; n < expected.entries.size(); ++n) {
        const PlayListEntry& found = list.entries[n + 1];
        const PlayListEntry& wanted = expected.entries[n];
        ASSERT_EQ(found.FullPath, wanted.FullPath) << what << ", entry " << n + 1;
        ASSERT_EQ(found.DateText, wanted.DateText) << what << ", " << wanted.FullPath;
        ASSERT_EQ(found.FileSize, wanted.FileSize) << what << ", " << wanted.FullPath;
        ASSERT_EQ(found.TrueFileSize, wanted.TrueFileSize) << what << ", " << wanted.FullPath;
    }
    EXPECT_EQ(ui.searchProgress.folders, expected.folders) << what;
    EXPECT_EQ(ui.searchProgress.progress, expected.progress) << what;
    EXPECT_EQ(ui.searchProgress.titles.size(), expected.entries.size()) << what;
    EXPECT_EQ(counter, expected.counter) << what;
}

TEST(FolderSearchDifferentialTest, ReadingAheadFindsWhatThePlainWalkFinds) {
    constexpr int kTrees = 24;
    std::vector<std::unique_ptr<RandomTree>> trees;
    std::vector<std::string> roots;
    for (int n = 0; n < kTrees; ++n) {
        // One tree holds more playable files than a play list can.
        const int manyFiles = n == 0 ? kMaxPlayListCount + 300 : 0;
        trees.push_back(std::make_unique<RandomTree>(1000 + n, manyFiles));
        roots.push_back(trees.back()->root());
    }
    const auto limits = [](int threads, int folders, size_t entries) {
        ReadAheadLimits limits;
        limits.threads = threads;
        limits.quickListingThreads = (threads + 1) / 2;
        limits.slowListing = std::chrono::microseconds(threads * 10);
        limits.folders = folders;
        limits.entries = entries;
        return limits;
    };
    const ReadAheadLimits kLimits[] = {
        limits(1, 1, 1),       limits(2, 2, 64),        limits(3, 16, 16),
        limits(4, 4, 1 << 16), limits(8, 256, 1 << 16),
    };

    const auto ran = RunAsOrdinaryUser(roots, [&] {
        for (int n = 0; n < kTrees; ++n) {
            trees[n]->Lock();
            AppState state;
            InitMediaTypeTable(state.mediaTypes);
            state.settings.kaifolder = n % 6 != 5;
            const WalkRecord expected =
                SequentialWalk(state.settings.kaifolder, [&](const std::string& name) {
                    return CanPlayFile(name, state.mediaTypes, state.settings);
                }).Run(trees[n]->root());
            for (int run = 0; run < (n == 0 ? 1 : 3); ++run) {
                const ReadAheadLimits& limits = kLimits[(n + run) % std::size(kLimits)];
                FakeUserInterface ui;
                ResetPlayList(state.playList);
                const int32_t counter =
                    SearchFolder(state, ui, trees[n]->root(), 0, SearchPacing{}, limits);
                ExpectSame(state.playList, ui, counter, expected,
                           "tree " + std::to_string(n) + " with " + std::to_string(limits.threads) +
                               " threads, " + std::to_string(limits.folders) + " folders ahead");
            }
        }
    });
    if (ran == Privileges::CannotDrop) GTEST_SKIP() << "cannot become an ordinary user";
}

}  // namespace
}  // namespace rondeka
