#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "SequentialWalk.h"
#include "core/AppState.h"
#include "core/media/PlayableFile.h"
#include "playlist/FolderSearch.h"
#include "playlist/PathKind.h"
#include "playlist/PseudoMounts.h"
#include "support/FakeUserInterface.h"
#include "support/ProcessCounts.h"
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

// The names of a folder in the order readdir gives them, hidden ones left out.
std::vector<std::string> ReadNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

class FolderSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitMediaTypeTable(state.mediaTypes);
        ResetPlayList(state.playList);
        state.settings.kaifolder = true;
    }

    // Events run at the start of each folder only, however slow the machine.
    int32_t Search(const std::string& folder, int32_t counter = 0) {
        SearchPacing oncePerFolder;
        oncePerFolder.interval = std::chrono::hours(1);
        return SearchFolder(state, ui, folder, counter, oncePerFolder);
    }

    // What the search must report, worked out the plain way.
    WalkRecord Expected(const std::string& folder) const {
        return SequentialWalk(state.settings.kaifolder,
                              [this](const std::string& name) {
                                  return CanPlayFile(name, state.mediaTypes, state.settings);
                              })
            .Run(folder);
    }

    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (int i = 1; i <= state.playList.PlayListCount; ++i) {
            paths.push_back(state.playList.entries[i].FullPath);
        }
        return paths;
    }

    static std::vector<std::string> Sorted(std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    AppState state;
    FakeUserInterface ui;
    TempTree tree;
};

TEST_F(FolderSearchTest, WalksDepthFirstInListingOrderAndReportsProgress) {
    tree.File("a.avi");
    tree.File("b.txt");
    tree.File("sub1/c.avi", 1234);
    tree.File("sub1/d.AVI");
    tree.File("sub1/deep/e.avi");
    tree.File("sub2/f.avi");
    tree.File("sub2/g.doc");
    tree.File("h.Avi");
    tree.Folder("empty");
    tree.File("empty-but-file/i.mov.txt");
    tree.Touch("sub1/c.avi", 2021, 3, 4, 5, 6, 7);

    const WalkRecord expected = Expected(tree.root());
    int32_t counter = Search(tree.root());

    EXPECT_EQ(FoundPaths(), expected.Paths());
    EXPECT_EQ(ui.searchProgress.folders, expected.folders);
    EXPECT_EQ(ui.searchProgress.progress, expected.progress);
    EXPECT_EQ(counter, expected.counter);
    EXPECT_EQ(ui.processEventsCalls, static_cast<int>(expected.folders.size()));
    ASSERT_EQ(ui.searchProgress.titles.size(), 6u);
    for (size_t n = 0; n < ui.searchProgress.titles.size(); ++n) {
        EXPECT_EQ(ui.searchProgress.titles[n], std::to_string(n + 1) + "個発見");
    }

    auto found =
        std::find_if(state.playList.entries.begin(), state.playList.entries.end(),
                     [&](const PlayListEntry& e) { return e.FullPath == tree.Path("sub1/c.avi"); });
    ASSERT_NE(found, state.playList.entries.end());
    EXPECT_EQ(found->DateText, "20210304050607");
    EXPECT_EQ(found->FileSize, 1234);
}

TEST_F(FolderSearchTest, ProgressBarShowsTheCounterModuloOneHundred) {
    tree.File("only/x.avi");
    EXPECT_EQ(Search(tree.root(), 199), 201);
    EXPECT_EQ(ui.searchProgress.progress, std::vector<int>{99});
}

TEST_F(FolderSearchTest, WithoutSubFoldersOnlyTheFolderItselfIsSearched) {
    state.settings.kaifolder = false;
    tree.File("top.avi");
    tree.File("sub/below.avi");
    tree.File("sub/deeper/more.avi");

    EXPECT_EQ(Search(tree.root()), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("top.avi")});
    EXPECT_TRUE(ui.searchProgress.progress.empty());
    EXPECT_EQ(ui.searchProgress.folders, std::vector<std::string>{tree.root()});
}

TEST_F(FolderSearchTest, FolderWithoutTrailingSlashIsSearchedTheSame) {
    tree.File("one.avi");
    tree.File("sub/two.avi");
    Search(tree.root());
    std::vector<std::string> withSlash = FoundPaths();
    std::vector<std::string> labelsWithSlash = ui.searchProgress.folders;

    ResetPlayList(state.playList);
    ui.searchProgress.folders.clear();
    std::string bare = tree.root().substr(0, tree.root().size() - 1);
    Search(bare);
    EXPECT_EQ(FoundPaths(), withSlash);
    EXPECT_EQ(ui.searchProgress.folders, labelsWithSlash);
    EXPECT_EQ(Sorted(withSlash),
              (std::vector<std::string>{tree.Path("one.avi"), tree.Path("sub/two.avi")}));
}

TEST_F(FolderSearchTest, RootKeepsItsSingleSlash) {
    state.settings.kaifolder = false;
    Search("/");
    ASSERT_EQ(ui.searchProgress.folders.size(), 1u);
    EXPECT_EQ(ui.searchProgress.folders[0], "/");
    for (const std::string& path : FoundPaths()) EXPECT_NE(path.substr(0, 2), "//");
}

TEST_F(FolderSearchTest, HiddenNamesAreNeitherFoundNorSearched) {
    tree.File(".hidden.avi");
    tree.File(".secret/inside.avi");
    tree.File("shown.avi");
    Search(tree.root());
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("shown.avi")});
    EXPECT_EQ(ui.searchProgress.folders, std::vector<std::string>{tree.root()});
}

TEST_F(FolderSearchTest, ListGrowsTwoSlotsAtATime) {
    // Entries appended -> highest slot index.
    const int expectedBound[] = {3, 3, 3, 3, 5, 5, 7, 7, 9};
    for (int n = 0; n <= 8; ++n) {
        if (n > 0) tree.File(std::to_string(n) + "f.avi");
        ResetPlayList(state.playList);
        Search(tree.root());
        ASSERT_EQ(state.playList.PlayListCount, n);
        EXPECT_EQ(state.playList.PlayListBound, expectedBound[n]) << n << " entries";
        EXPECT_EQ(state.playList.entries.size(), static_cast<size_t>(expectedBound[n]) + 1);
        EXPECT_TRUE(state.playList.entries[0].FullPath.empty());
    }
}

TEST_F(FolderSearchTest, CancelStopsEnteringFoldersButTheOpenListingsFinish) {
    tree.File("r1.avi");
    tree.File("r2.avi");
    tree.File("s1/a.avi");
    tree.File("s2/b.avi");
    tree.File("s3/c.avi");
    // Call 1 is the chosen folder, call 2 the first sub-folder; cancel as the second one starts.
    ui.onProcessEvents = [&] {
        if (ui.processEventsCalls == 3) state.flags.SearchCancelled = true;
    };
    Search(tree.root());

    std::string firstSub;
    for (const std::string& name : ReadNames(tree.root())) {
        if (name[0] == 's') {
            firstSub = name;
            break;
        }
    }
    const char* fileOf = firstSub == "s1" ? "a.avi" : firstSub == "s2" ? "b.avi" : "c.avi";
    EXPECT_EQ(Sorted(FoundPaths()), Sorted({tree.Path("r1.avi"), tree.Path("r2.avi"),
                                            tree.Path(firstSub + "/" + fileOf)}));
    EXPECT_EQ(ui.processEventsCalls, 4);
    EXPECT_EQ(ui.searchProgress.folders.size(), 2u);
}

// A clock that moves one millisecond each time it is read: with a pacing interval of 5 ms the
// search lets events run every few entries of a listing, as it would in a huge or slow folder.
SearchPacing SteppingClock() {
    auto ticks = std::make_shared<int>(0);
    SearchPacing pacing;
    pacing.interval = std::chrono::milliseconds(5);
    pacing.now = [ticks] {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(++*ticks));
    };
    return pacing;
}

TEST_F(FolderSearchTest, EventsRunInsideALongListingWithTheSameResult) {
    for (int n = 0; n < 100; ++n) tree.File("f" + std::to_string(n) + ".avi");
    tree.File("sub/x.avi");
    const WalkRecord expected = Expected(tree.root());

    const int32_t counter = SearchFolder(state, ui, tree.root(), 0, SteppingClock());

    EXPECT_EQ(FoundPaths(), expected.Paths());
    EXPECT_EQ(ui.searchProgress.folders, expected.folders);
    EXPECT_EQ(counter, expected.counter);
    // Far more often than once per folder.
    EXPECT_GT(ui.processEventsCalls, 10);
}

TEST_F(FolderSearchTest, CancelInsideAListingEndsTheListingsUnderWay) {
    for (int n = 0; n < 40; ++n) tree.File("sub/f" + std::to_string(n) + ".avi");
    for (int n = 0; n < 40; ++n) tree.File("r" + std::to_string(n) + ".avi");
    // Cancel at the first chance inside the sub-folder's listing.
    int cancelledAt = 0;
    ui.onProcessEvents = [&] {
        const std::vector<std::string>& told = ui.searchProgress.folders;
        if (cancelledAt == 0 && !told.empty() && told.back() == tree.Path("sub/")) {
            state.flags.SearchCancelled = true;
            cancelledAt = ui.processEventsCalls;
        }
    };
    SearchFolder(state, ui, tree.root(), 0, SteppingClock());

    ASSERT_GT(cancelledAt, 0);
    int inSub = 0;
    for (const std::string& path : FoundPaths()) inSub += path.rfind(tree.Path("sub/"), 0) == 0;
    EXPECT_LT(inSub, 40);
    // Neither the sub-folder nor the folder above it went on listing, nor let events run again.
    const std::vector<std::string> rootNames = ReadNames(tree.root());
    const auto sub = std::find(rootNames.begin(), rootNames.end(), "sub");
    EXPECT_EQ(state.playList.PlayListCount - inSub, sub - rootNames.begin());
    EXPECT_EQ(ui.processEventsCalls, cancelledAt);
}

TEST_F(FolderSearchTest, CancelledBeforeAFolderAnswersZero) {
    tree.File("x.avi");
    state.flags.SearchCancelled = true;
    EXPECT_EQ(Search(tree.root(), 42), 0);
    EXPECT_EQ(state.playList.PlayListCount, 0);
    EXPECT_EQ(ui.processEventsCalls, 1);
}

// Listings are read ahead of the walk, each as a whole, so a folder shows as it was when it was
// read. Folders that go away during the search stop nothing and add nothing that was not there.
TEST_F(FolderSearchTest, FoldersRemovedDuringTheSearchStopNothing) {
    for (int n = 1; n <= 6; ++n) tree.File(std::to_string(n) + "f.avi");
    tree.File("x/inside.avi");
    tree.File("y/z/deep.avi");
    const WalkRecord full = Expected(tree.root());
    // As the first sub-folder is entered, the whole tree goes away.
    ui.onProcessEvents = [&] {
        if (ui.processEventsCalls == 2) std::filesystem::remove_all(tree.root());
    };
    Search(tree.root());

    // In the walk's order; the chosen folder's own files were read before anything went.
    const std::vector<std::string> found = FoundPaths();
    auto next = found.begin();
    for (const std::string& path : full.Paths()) {
        const bool inRoot = path.find('/', tree.root().size()) == std::string::npos;
        if (next != found.end() && *next == path) {
            ++next;
        } else {
            EXPECT_FALSE(inRoot) << path << " is missing";
        }
    }
    EXPECT_EQ(next, found.end()) << "found out of order or not there: " << *next;
    EXPECT_GE(ui.searchProgress.progress.size(), 2u);  // both were still met as folders
}

TEST_F(FolderSearchTest, UnreadableFolderContributesNothing) {
    tree.File("ok.avi");
    tree.File("locked/hidden-from-us.avi");
    const auto ran = RunAsOrdinaryUser({tree.root()}, [&] {
        ASSERT_EQ(chmod(tree.Path("locked").c_str(), 0), 0);
        Search(tree.root());
        EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("ok.avi")});
    });
    if (ran == Privileges::CannotDrop) GTEST_SKIP() << "cannot become an ordinary user";
}

TEST_F(FolderSearchTest, NameThatIsNotUtf8IsFoundAndStoredUnchanged) {
    const std::string name = "\xff\xfe clip \x80.avi";
    tree.File(name, 3);
    Search(tree.root());
    ASSERT_EQ(state.playList.PlayListCount, 1);
    EXPECT_EQ(state.playList.entries[1].FullPath, tree.root() + name);
    EXPECT_EQ(state.playList.entries[1].FileSize, 3);
}

TEST_F(FolderSearchTest, LinksAreFollowedButNeverBackIntoTheFoldersBeingSearched) {
    TempTree outside;
    outside.File("o.avi");
    tree.File("a/x.avi");
    tree.Link("..", "a/up");
    tree.Link(".", "a/self");
    tree.Link(tree.root(), "a/root-again");
    tree.Link(outside.root(), "outer");
    tree.File("target.bin", 77);
    tree.Link("target.bin", "clip.avi");
    tree.Link("nowhere.avi", "dead.avi");
    tree.Link("nowhere", "dead-folder");

    Search(tree.root());
    EXPECT_EQ(Sorted(FoundPaths()),
              Sorted({tree.Path("a/x.avi"), tree.Path("outer/o.avi"), tree.Path("clip.avi")}));
    for (int i = 1; i <= state.playList.PlayListCount; ++i) {
        if (state.playList.entries[i].FullPath == tree.Path("clip.avi")) {
            EXPECT_EQ(state.playList.entries[i].FileSize, 77);  // the file it points to
        }
    }
}

TEST_F(FolderSearchTest, LinksThatWouldMultiplyTheWalkListEachFileOnce) {
    tree.File("a/one.avi");
    tree.File("a/inner/two.avi");
    tree.File("b/three.avi");
    tree.Link("../b", "a/to-sibling");
    tree.Link("..", "b/to-parent");
    tree.Link("../..", "a/inner/to-grandparent");
    tree.Link("chain2", "chain1");
    tree.Link("chain3", "chain2");
    tree.Link("a/inner", "chain3");
    // Every folder links to every folder: many paths lead to each.
    for (const std::string from : {"", "a/", "b/", "a/inner/"}) {
        int n = 0;
        for (const std::string to : {"", "a", "b", "a/inner"}) {
            tree.Link(tree.Path(to), from + "mesh" + std::to_string(n++));
        }
    }
    const WalkRecord expected = Expected(tree.root());
    Search(tree.root());

    EXPECT_EQ(FoundPaths(), expected.Paths());
    EXPECT_EQ(ui.searchProgress.folders, expected.folders);
    EXPECT_EQ(ui.searchProgress.folders.size(), 4u);
    std::vector<std::string> files;
    for (const std::string& path : FoundPaths()) {
        files.push_back(std::filesystem::canonical(path).string());
    }
    EXPECT_EQ(Sorted(files), Sorted({std::filesystem::canonical(tree.Path("a/one.avi")),
                                     std::filesystem::canonical(tree.Path("a/inner/two.avi")),
                                     std::filesystem::canonical(tree.Path("b/three.avi"))}));
}

TEST_F(FolderSearchTest, PseudoFileSystemsAreLeftOutUnlessTheSearchStartsInOne) {
    if (ReadPseudoMountDevices().empty() || GetPathKind("/sys/class/net/lo") != PathIsFolder) {
        GTEST_SKIP() << "no proc and sysfs here";
    }
    tree.File("a.avi");
    tree.Link("/proc", "proc");
    tree.Link("/sys", "sys");
    Search(tree.root());
    EXPECT_EQ(ui.searchProgress.folders, std::vector<std::string>{tree.root()});
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("a.avi")});

    // Started inside one, the search goes through it, and ends however its links run.
    ui.searchProgress.folders.clear();
    Search("/sys/class/net/");
    const std::vector<std::string>& folders = ui.searchProgress.folders;
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/sys/class/net/lo/"), folders.end());
}

// Runs checks in a child process with a mount namespace of its own, where it may mount file
// systems that nobody else sees (as root, or as root of a user namespace of its own); false when
// the machine allows no such namespace. The child's failed expectations fail the test here.
// The checks may end the child with kRefused themselves, when they find they cannot show what
// they are for.
constexpr int kRefused = 77;

bool RunInOwnMountNamespace(const std::function<void()>& checks) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    // A user namespace is only for a process of one thread.
    test::AwaitSingleThread();
    const pid_t child = fork();
    if (child == 0) {
        const auto write = [](const char* file, const std::string& text) {
            std::ofstream(file) << text;
        };
        if (uid == 0) {
            if (unshare(CLONE_NEWNS) != 0) _exit(kRefused);
        } else {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(kRefused);
            write("/proc/self/setgroups", "deny");
            write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kRefused);
        checks();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kRefused) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks in a mount namespace of their own failed (see above), status " << status;
    return true;
}

// A folder whose entries fill several reads of the system's listing, with names of every length
// up to the longest, so that reads end short of the buffer's end before the folder does. On a
// file system that lists folders whole (as a temporary folder's usually does) the search stops
// reading at the first read with room left: it must not stop before.
TEST_F(FolderSearchTest, AFolderOfManyReadsIsListedToItsEnd) {
    for (int n = 0; n < 600; ++n) {
        std::string name = std::to_string(n);
        name.resize(200 + n % 52, 'x');  // with ".avi", 204 to 255 bytes
        tree.File(name + ".avi");
    }
    const WalkRecord expected = Expected(tree.root());
    ASSERT_EQ(expected.Paths().size(), 600u);

    Search(tree.root());

    // Compared whole rather than printed: the names are long.
    EXPECT_EQ(state.playList.PlayListCount, 600);
    EXPECT_TRUE(Sorted(FoundPaths()) == Sorted(expected.Paths()));
}

// Sub-folders are opened from their folder, held open until they are: more folders with a
// sub-folder than are ever held open at once are all found, and none stays open after.
TEST_F(FolderSearchTest, FoldersHeldOpenForTheirSubFoldersAreAllFoundAndClosedAfter) {
    for (int n = 0; n < 300; ++n) tree.File("folder" + std::to_string(n) + "/sub/clip.avi");
    const WalkRecord expected = Expected(tree.root());
    ASSERT_EQ(expected.Paths().size(), 300u);
    test::AwaitSingleThread();
    const int openBefore = test::OpenDescriptorCount();

    Search(tree.root());

    EXPECT_EQ(FoundPaths(), expected.Paths());
    // The reading threads let go of the last folders as they end.
    test::AwaitSingleThread();
    EXPECT_EQ(test::OpenDescriptorCount(), openBefore);
}

// Folders are told apart by device and inode together: two file systems often number their
// folders alike (every ext4 root is inode 2, tmpfs roots are inode 1), and each must be
// searched. The identity the search goes by is held to that with device numbers of the test's
// own making too, which also stands where no file systems can be mounted here.
TEST_F(FolderSearchTest, FoldersOnTwoFileSystemsWithTheSameInodeNumberAreBothSearched) {
    const FolderId first{makedev(8, 1), 2};
    const FolderId second{makedev(8, 17), 2};
    EXPECT_FALSE(first == second);
    std::unordered_set<FolderId, FolderIdHash> searched{first};
    EXPECT_TRUE(searched.insert(second).second);
    EXPECT_FALSE(searched.insert(first).second);

    const bool mounted = RunInOwnMountNamespace([&] {
        for (const char* drive : {"one", "two"}) {
            tree.Folder(drive);
            ASSERT_EQ(mount("rondeka-test", tree.Path(drive).c_str(), "tmpfs", 0, nullptr), 0);
            tree.File(std::string(drive) + "/sub/" + drive + ".avi");
        }
        struct stat one, two;
        ASSERT_EQ(stat(tree.Path("one/sub").c_str(), &one), 0);
        ASSERT_EQ(stat(tree.Path("two/sub").c_str(), &two), 0);
        if (one.st_ino != two.st_ino) _exit(kRefused);  // tmpfs numbers otherwise here
        Search(tree.root());
        EXPECT_EQ(Sorted(FoundPaths()),
                  Sorted({tree.Path("one/sub/one.avi"), tree.Path("two/sub/two.avi")}));
    });
    if (!mounted) RecordProperty("two_file_systems", "no mount namespace here: identity only");
}

TEST_F(FolderSearchTest, PipesAreNotMediaFiles) {
    tree.File("real.avi");
    ASSERT_EQ(mkfifo(tree.Path("pipe.avi").c_str(), 0644), 0);
    Search(tree.root());
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{tree.Path("real.avi")});
}

TEST_F(FolderSearchTest, StopsAppendingAtTheLargestCountAndFinishes) {
    const int files = kMaxPlayListCount + 3;
    for (int n = 0; n < files; ++n) tree.File(std::to_string(n) + ".avi");
    EXPECT_EQ(Search(tree.root()), kMaxPlayListCount);
    EXPECT_EQ(state.playList.PlayListCount, kMaxPlayListCount);
    EXPECT_EQ(state.playList.PlayListBound, kMaxPlayListCount);
    EXPECT_EQ(state.playList.entries.size(), static_cast<size_t>(kMaxPlayListCount) + 1);
    EXPECT_EQ(ui.searchProgress.titles.size(), static_cast<size_t>(kMaxPlayListCount));
    EXPECT_EQ(ui.searchProgress.titles.back(), "32767個発見");
    EXPECT_FALSE(state.playList.entries[kMaxPlayListCount].FullPath.empty());
}

TEST_F(FolderSearchTest, FileOfTwoGibibytesOrMoreGetsTheLargestSize) {
    tree.File("huge.avi", size_t{3} << 30);  // sparse: takes no room on disk
    tree.File("edge.avi", (size_t{1} << 31) - 1);
    Search(tree.root());
    ASSERT_EQ(state.playList.PlayListCount, 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(state.playList.entries[i].FileSize, INT32_MAX);
}

TEST(EntryForFileTest, RecordsDateAndSizeLikeTheSearch) {
    TempTree tree;
    tree.File("clip.avi", 4321);
    tree.Touch("clip.avi", 1999, 12, 31, 23, 59, 58);
    PlayListEntry entry = EntryForFile(tree.Path("clip.avi"));
    EXPECT_EQ(entry.FullPath, tree.Path("clip.avi"));
    EXPECT_EQ(entry.DateText, "19991231235958");
    EXPECT_EQ(entry.FileSize, 4321);

    PlayListEntry missing = EntryForFile(tree.Path("gone.avi"));
    EXPECT_EQ(missing.FullPath, tree.Path("gone.avi"));
    EXPECT_TRUE(missing.DateText.empty());
    EXPECT_EQ(missing.FileSize, 0);
}

}  // namespace
}  // namespace rondeka
