// The real libmpv handle with null outputs, without a display, so that it also runs under the
// sanitizers (ThreadSanitizer among them): mpv's wakeups come on mpv's own threads and the
// events are drained on the test's; and destroying the handle never waits for a thread of mpv's
// that reads from a share that stopped answering (the project's own FUSE file system, told to
// hang). The files are sound only: FFmpeg's video decoders count their buffers' references with
// atomics that ThreadSanitizer cannot see in the uninstrumented library, and would report races
// that are none.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>

#include "playback/mpv/GraphicsDriverPreload.h"
#include "playback/mpv/MpvHandleCore.h"
#include "support/ProcessCounts.h"
#include "support/SlowMount.h"
#include "support/TempTree.h"
#include "support/TestMedia.h"

namespace rondeka {
namespace {

using test::MediaPath;
using test::ThreadCount;

MpvOptions NullOutputs() {
    MpvOptions options;
    options.video = MpvOptions::Video::kNull;
    options.audioOutput = "null";
    return options;
}

// Waits for mpv's wakeups and drains the events they announce, as the GUI thread does.
class EventDrain {
public:
    explicit EventDrain(MpvHandleCore& core) : core_(core) {
        core_.SetWakeup([this] {
            std::lock_guard lock(mutex_);
            ++wakeups_;
            woken_.notify_all();
        });
    }
    ~EventDrain() { core_.SetWakeup(nullptr); }

    // Drains until an event of this kind comes; false when none comes in 20 s.
    template <typename Wanted>
    bool WaitFor() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            int seen = 0;
            {
                std::lock_guard lock(mutex_);
                seen = wakeups_;
            }
            while (const std::optional<MpvEvent> event = core_.NextEvent()) {
                if (std::holds_alternative<Wanted>(*event)) return true;
            }
            std::unique_lock lock(mutex_);
            if (!woken_.wait_until(lock, deadline, [&] { return wakeups_ != seen; })) return false;
        }
    }

private:
    MpvHandleCore& core_;
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakeups_ = 0;
};

TEST(GraphicsDriverPreloadTest, LoadsTheDriverOnceAndLeavesNoThreadBehind) {
    // Where the driver can be loaded and where it cannot (no EGL platform for it), a second
    // start does nothing, and nothing of the load runs on once the preload is gone.
    // A sanitizer's runtime starts a thread of its own with the process's first: counted before.
    std::thread([] {}).join();
    const int before = ThreadCount();
    {
        GraphicsDriverPreload preload;
        preload.Start();
        preload.Start();
    }
    EXPECT_EQ(ThreadCount(), before);
}

TEST(GraphicsDriverPreloadTest, OnlyFilesNamedAsVideoHaveTheDriverLoadedAhead) {
    for (const char* video : {"/m/a.avi", "/m/b.MKV", "/m/c.Mp4", "/m/d.webm", "e.mpg"}) {
        EXPECT_TRUE(NameSaysVideo(video)) << video;
    }
    for (const char* other : {"/m/a.wav", "/m/b.mp3", "/m/c.mid", "/m/d.opus", "/m/noext",
                              "/m.avi/noext", "/m/avi", "/m/.avi.txt", ""}) {
        EXPECT_FALSE(NameSaysVideo(other)) << other;
    }
}

TEST(MpvHandleCoreTest, WakeupsFromMpvsThreadsAnnounceEveryEventOfAFile) {
    MpvHandleCore core(NullOutputs());
    EventDrain drain(core);
    ASSERT_GE(core.LoadFile(1, MediaPath("tone.wav"), {}), 0);
    EXPECT_TRUE(drain.WaitFor<MpvFileLoaded>());
    EXPECT_TRUE(drain.WaitFor<MpvPlaybackRestarted>());
}

// mpv cannot let go of a file whose share hangs (its core waits for the thread that reads it),
// and ending libmpv waits for its core: the handle goes all the same, and libmpv ends on its own
// once the share answers again.
TEST(MpvHandleCoreTest, DestroyingItDoesNotWaitForAReadStuckOnAShare) {
    test::TempTree tree;
    tree.Folder("source");
    tree.Folder("share");
    std::filesystem::copy_file(MediaPath("tone.wav"), tree.Path("source/tone.wav"));
    std::unique_ptr<test::SlowMount> mount;
    try {
        mount = std::make_unique<test::SlowMount>(RONDEKA_SLOW_FS, tree.Path("source"),
                                                  tree.Path("share"), tree.Path("hang"));
    } catch (const std::runtime_error& failure) {
        GTEST_SKIP() << "no FUSE file system can be mounted here: " << failure.what();
    }
    mount->StopAnswering();
    test::ShareWatchdog watchdog(*mount);
    {
        MpvHandleCore core(NullOutputs());
        ASSERT_GE(core.LoadFile(1, tree.Path("share/tone.wav"), {}), 0);
        for (int waited = 0; !mount->HoldsARequest() && waited < 20000; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(mount->HoldsARequest());
    }
    EXPECT_FALSE(watchdog.Stop()) << "destroying the handle waited until the share answered";
    mount->AnswerAgain();
}

}  // namespace
}  // namespace rondeka
