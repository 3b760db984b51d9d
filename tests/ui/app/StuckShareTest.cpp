// The whole program with a share that stops answering, as a network server that went away: the
// project's own FUSE file system, mounted in the searched folder and told to answer nothing. A
// thread that reads from it (the search's, or mpv's) then waits in the kernel until it answers
// again. No window may freeze, and every way of ending must still end the program and save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "ToneFiles.h"
#include "playback/MediaComponent.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/SlowMount.h"
#include "support/TempTree.h"
#include "ui/app/Application.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::MediaPath;
using test::ReadBytes;
using test::ShareWatchdog;
using test::ShownWindow;
using test::SlowMount;
using test::WaitFor;
using test::WriteBytes;
using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The searched folder "top/": the share, mounted at "top/a/" and holding a.wav, and two clips
// of its own, b.avi and c.avi.
class StuckShareTest : public test::RunningProgramTest {
protected:
    void SetUp() override {
        tree_.Folder("top/a");
        tree_.Folder("source");
        std::filesystem::copy_file(MediaPath("long.avi"), tree_.Path("top/b.avi"));
        std::filesystem::copy_file(MediaPath("long.avi"), tree_.Path("top/c.avi"));
        // A minute of sound, which mpv reads from the share a little at a time as it plays.
        test::WriteToneWav(tree_.Path("source/a.wav"), 441, 60);
        try {
            mount_ = std::make_unique<SlowMount>(RONDEKA_SLOW_FS, tree_.Path("source"),
                                                 tree_.Path("top/a"), tree_.Path("hang"));
        } catch (const std::runtime_error& failure) {
            GTEST_SKIP() << "no FUSE file system can be mounted here: " << failure.what();
        }
    }

    test::TempTree tree_;
    std::unique_ptr<SlowMount> mount_;
};

// Cancelling, a request to end from the desktop and SIGTERM, while the search waits on the
// share: each returns control at once, and the program's close step writes the settings.
TEST_F(StuckShareTest, EveryWayOfEndingAStuckSearchReturnsAndSaves) {
    enum class Way { CancelButton, CloseRequest, Sigterm };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"the Cancel button", Way::CancelButton},
        {"a close request", Way::CloseRequest},
        {"SIGTERM", Way::Sigterm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(settingsPath_, "[Rondeka]\r\n");
        mount_->StopAnswering();
        ShareWatchdog watchdog(*mount_);
        Application app(settingsPath_);
        QTimer poll;
        Clock::time_point acted;
        bool cancelled = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (cancelled) {
                // Back at the usable main window: nothing was found, and the program closes.
                if (app.Window() == nullptr || !app.Window()->isVisible()) return;
                poll.stop();
                RecordProperty("cancel_to_main_window_ms", MillisecondsSince(acted));
                EXPECT_EQ(app.State().playList.PlayListCount, 0);
                EXPECT_TRUE(app.Window()->isEnabled());
                acted = Clock::now();
                app.Window()->close();
                return;
            }
            auto* progress = ShownWindow<SearchProgressDialog>();
            if (progress == nullptr || !mount_->HoldsARequest()) return;
            acted = Clock::now();
            switch (c.way) {
                case Way::CancelButton:
                    cancelled = true;
                    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
                    break;
                case Way::CloseRequest:
                    poll.stop();
                    app.Window()->close();
                    break;
                case Way::Sigterm:
                    poll.stop();
                    raise(SIGTERM);
                    break;
            }
        });
        poll.start(10);
        EXPECT_EQ(app.Run(tree_.Path("top")), 0);
        RecordProperty(std::string("end_to_return_ms, ") + c.name, MillisecondsSince(acted));
        EXPECT_FALSE(watchdog.Stop()) << "the program waited until the share answered";
        EXPECT_TRUE(app.Window()->IsClosing());
        EXPECT_EQ(Value("RevisionVersion"), "262");  // written by the close step
        mount_->AnswerAgain();
    }
}

// mpv plays a sound from the share, which stops answering: mpv's reading thread waits, and
// with it mpv. The toolbar, the settings dialog and the play list window still answer, Next
// moves the play list on, and closing the program (the close box, or F9) ends it and saves.
TEST_F(StuckShareTest, WindowsAnswerAndTheProgramEndsWhileMpvWaitsOnTheShare) {
    const struct {
        const char* name;
        bool nextThenCloseBox;  // else F9
        const char* lastFile;
    } cases[] = {
        {"Next, then the close box", true, "top/b.avi"},
        {"F9", false, "top/a/a.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In path order, each file repeating: nothing moves on by itself.
        WriteBytes(settingsPath_, "[Rondeka]\r\nWAV=True\r\njyunjyo=6\r\nrepeat=1\r\n");
        Clock::time_point closed;
        bool watchdogFired = false;
        {
            std::unique_ptr<ShareWatchdog> watchdog;
            RunProgram(tree_.Path("top"), [&](Application& app) {
                auto* media = app.Window()->findChild<MpvMediaComponent*>();
                ASSERT_NE(media, nullptr);
                ASSERT_TRUE(WaitFor([&] {
                    return Title(app) == "(1/3) a.wav" &&
                           media->CurrentState() == media_state::kRunning;
                }));
                mount_->StopAnswering();
                watchdog = std::make_unique<ShareWatchdog>(*mount_);
                // mpv soon wants more of the file than it holds.
                ASSERT_TRUE(WaitFor([&] { return mount_->HoldsARequest(); }));

                const auto trigger = [&](const char* button) {
                    app.Window()->findChild<QAction*>(button)->trigger();
                };
                trigger("Temae");
                EXPECT_TRUE(app.State().settings.WindowTemae);
                trigger("Config");
                ConfigDialog* settings = nullptr;
                ASSERT_TRUE(WaitFor([&] { return (settings = ShownWindow<ConfigDialog>()); }));
                settings->close();
                ASSERT_TRUE(WaitFor([&] { return ShownWindow<ConfigDialog>() == nullptr; }));
                trigger("ShowList");
                FileListWindow* list = nullptr;
                ASSERT_TRUE(WaitFor([&] { return (list = ShownWindow<FileListWindow>()); }));
                EXPECT_EQ(list->findChild<QListView*>()->model()->rowCount(), 3);
                list->close();

                if (c.nextThenCloseBox) {
                    trigger("NextFile");
                    EXPECT_EQ(Title(app), "(2/3) b.avi");
                    closed = Clock::now();
                    app.Window()->close();
                } else {
                    ASSERT_TRUE(test::MakeActive(app.Window()));
                    closed = Clock::now();
                    QTest::keyClick(app.Window()->focusProxy(), Qt::Key_F9);
                    EXPECT_TRUE(app.Window()->IsClosing());
                }
            });
            RecordProperty(std::string("close_to_end_ms, ") + c.name, MillisecondsSince(closed));
            if (watchdog) watchdogFired = watchdog->Stop();
        }
        EXPECT_FALSE(watchdogFired) << "the program waited until the share answered";
        EXPECT_EQ(Value("RevisionVersion"), "262");
        EXPECT_EQ(Value("WindowTemae"), "True");
        EXPECT_EQ(Value("LastFileName"), tree_.Path(c.lastFile));
        mount_->AnswerAgain();
    }
}

// The program itself, ended by SIGTERM while its search waits on the share: its main thread
// ends (the normal way out, static destructors and all, waits for no reading thread) and the
// settings are written. The process as a whole is gone only once the share answers: the kernel
// keeps it while one of its threads waits in the file system.
TEST_F(StuckShareTest, TheProgramEndsOnSigtermWhileItsSearchWaitsOnTheShare) {
    // A copy of its own, so that its settings file is written beside it in the test's folder.
    const std::string program = folder_.path() + "rondeka";
    std::filesystem::copy_file(RONDEKA_PROGRAM, program);
    const std::string settings = folder_.path() + "Rondeka.ini";
    mount_->StopAnswering();
    ShareWatchdog watchdog(*mount_);
    const std::string top = tree_.Path("top");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), top.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The state of the program's main thread: 'Z' once it has ended, '?' once the whole
    // process is gone and reaped.
    int status = -1;
    const auto mainThreadState = [&] {
        if (status == -1 && waitpid(pid, &status, WNOHANG) == pid) return '?';
        if (status != -1) return '?';
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t end = text.rfind(')');
        return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
    };
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int waited = 0; waited < 20000; waited += 10) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return mount_->HoldsARequest() || mainThreadState() == '?'; }));
    const Clock::time_point signalled = Clock::now();
    kill(pid, SIGTERM);
    EXPECT_TRUE(waitFor([&] {
        const char state = mainThreadState();
        return state == 'Z' || state == '?';
    }));
    RecordProperty("sigterm_to_main_thread_end_ms", MillisecondsSince(signalled));
    EXPECT_FALSE(watchdog.Stop()) << "the program waited until the share answered";
    EXPECT_NE(ReadBytes(settings).find("\r\nRevisionVersion=262\r\n"), std::string::npos);

    mount_->AnswerAgain();
    if (status == -1) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace rondeka
