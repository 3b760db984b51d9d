// The search over a share that stops answering: the project's own FUSE file system
// (slow_pass_through_fs) mounted inside the searched folder and told to answer nothing, as a
// server that went away. A reading thread then waits in the kernel until the share answers
// again; the search must not wait for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "playlist/FolderSearch.h"
#include "support/FakeUserInterface.h"
#include "support/SlowMount.h"
#include "support/TempTree.h"

namespace rondeka {
namespace {

using test::FakeUserInterface;
using test::ShareWatchdog;
using test::SlowMount;
using test::TempTree;

class FolderSearchStuckShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitMediaTypeTable(state.mediaTypes);
        state.settings.kaifolder = true;
        tree.File("top/local.avi");
        tree.File("top/local/inside.avi");
        tree.File("source/s1.avi");
        tree.File("source/sub/s2.avi");
        tree.Folder("top/share");
        try {
            mount = std::make_unique<SlowMount>(RONDEKA_SLOW_FS, tree.Path("source"),
                                                tree.Path("top/share"), tree.Path("hang"));
        } catch (const std::runtime_error& failure) {
            GTEST_SKIP() << "no FUSE file system can be mounted here: " << failure.what();
        }
    }

    std::vector<std::string> Search(const std::string& folder) {
        ResetPlayList(state.playList);
        state.flags.SearchCancelled = false;
        SearchFolder(state, ui, folder, 0);
        std::vector<std::string> found;
        for (int i = 1; i <= state.playList.PlayListCount; ++i) {
            found.push_back(state.playList.entries[i].FullPath.substr(tree.root().size()));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    AppState state;
    FakeUserInterface ui;
    TempTree tree;
    std::unique_ptr<SlowMount> mount;
};

// Cancelled while a thread waits on the share, the search returns; the thread is left behind.
// Further searches, elsewhere or of the same share, never wait for it, and once the share
// answers again the whole tree is found.
TEST_F(FolderSearchStuckShareTest, CancelReturnsAndLaterSearchesDoNotWaitForTheStuckThread) {
    mount->StopAnswering();
    ShareWatchdog watchdog(*mount);
    std::chrono::steady_clock::time_point cancelled;
    ui.onProcessEvents = [&] {
        if (!state.flags.SearchCancelled && mount->HoldsARequest()) {
            cancelled = std::chrono::steady_clock::now();
            state.flags.SearchCancelled = true;
        }
    };
    Search(tree.Path("top"));
    RecordProperty("cancel_to_return_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - cancelled)
                                        .count()));
    EXPECT_TRUE(state.flags.SearchCancelled);

    // The share still hangs: a folder beside it is searched as ever, and a search of the share
    // again can be cancelled again.
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(Search(tree.Path("top/local")), std::vector<std::string>{"top/local/inside.avi"});
    ui.onProcessEvents = [&] {
        if (mount->HoldsARequest()) state.flags.SearchCancelled = true;
    };
    Search(tree.Path("top"));
    EXPECT_TRUE(state.flags.SearchCancelled);
    EXPECT_FALSE(watchdog.Stop()) << "the search waited until the share answered";

    mount->AnswerAgain();
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(Search(tree.Path("top")),
              (std::vector<std::string>{"top/local.avi", "top/local/inside.avi",
                                        "top/share/s1.avi", "top/share/sub/s2.avi"}));
}

// Searched directly, a share that does not answer keeps the search waiting (its window lets
// events run), and a cancel still ends it: nothing on the calling thread looks at the folder.
TEST_F(FolderSearchStuckShareTest, ASearchStartedOnTheStuckShareItselfCanBeCancelled) {
    mount->StopAnswering();
    ShareWatchdog watchdog(*mount);
    ui.onProcessEvents = [&] {
        if (mount->HoldsARequest()) state.flags.SearchCancelled = true;
    };
    EXPECT_TRUE(Search(tree.Path("top/share/sub")).empty());
    EXPECT_TRUE(state.flags.SearchCancelled);
    EXPECT_FALSE(watchdog.Stop()) << "the search waited until the share answered";
}

}  // namespace
}  // namespace rondeka
