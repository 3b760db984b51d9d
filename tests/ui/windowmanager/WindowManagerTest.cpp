// The windows as a desktop shows them: under a window manager that frames them (openbox, on an
// X server of this test's own), every window that keeps its place opens where it was kept, as
// an outer place and size, and keeps the same values however often it opens and closes; at any
// scale factor (the suite runs again with QT_SCALE_FACTOR=2).

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/TestMedia.h"
#include "support/TempFolder.h"
#include "support/TempTree.h"
#include "ui/app/Application.h"
#include "ui/folder/FolderDialog.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::ShownWindow;
using test::TempFolder;
using test::WaitFor;
using test::WriteBytes;

constexpr int kOpenings = 10;

// The program on a folder of one clip; its settings file is in a folder of its own.
class WindowManagerTest : public test::RunningProgramTest {
protected:
    WindowManagerTest() {
        std::filesystem::copy_file(test::MediaPath("long.avi"), media_.path() + "a.avi");
    }

    void RunProgram(const std::function<void(Application&)>& during) {
        RunningProgramTest::RunProgram(media_.path(), during);
    }

    // Clicks a toolbar button, as the user would.
    static void Click(Application& app, const char* key) {
        app.Window()->findChild<QAction*>(QString::fromUtf8(key))->trigger();
    }

    // The window's outer geometry as the X server and the window manager have it: the client
    // window's place on the screen with the frame the manager says it put around it; an empty
    // rectangle while there is no frame.
    static QRect FrameOnScreen(const QWidget* window) {
        const std::string id = std::to_string(window->winId());
        const std::string info = Output("xwininfo -id " + id);
        const auto field = [&](const char* name) {
            const std::size_t at = info.find(name);
            return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
        };
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(Output("xprop -id " + id + " _NET_FRAME_EXTENTS").c_str(),
                        "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
                        &bottom) != 4) {
            return {};
        }
        return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                     field("Width:"), field("Height:"))
            .marginsAdded(QMargins(left, top, right, bottom));
    }

    // Opens a window with the toolbar button until the window manager has framed it, then
    // answers its outer geometry once settled (the frame, once known, may move the window to
    // where it was asked to be).
    template <typename Window>
    static QRect OpenFramed(Application& app, const char* key, Window*& window) {
        window = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            window = ShownWindow<Window>();
            if (window == nullptr && app.Window()->isEnabled()) Click(app, key);
            return window != nullptr && !FrameOnScreen(window).isEmpty();
        }));
        return window != nullptr ? Settle(window) : QRect();
    }

    // Waits until the window's outer geometry stays the same over a quarter of a second (for as
    // long as WaitFor waits at most), and answers it.
    static QRect Settle(const QWidget* window) {
        QRect last = FrameOnScreen(window);
        QElapsedTimer still;
        still.start();
        EXPECT_TRUE(WaitFor([&] {
            const QRect now = FrameOnScreen(window);
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 250;
        })) << "the window kept moving";
        return last;
    }

    static std::string Output(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            pclose(pipe);
        }
        return out;
    }

    // The window manager's view of a window: one of its X properties as xprop prints it.
    static std::string Property(const QWidget* window, const char* name) {
        return Output("xprop -id " + std::to_string(window->winId()) + " " + name);
    }

    // The functions the window asks the window manager for (the Motif hints' second field).
    static unsigned MotifFunctions(const QWidget* window) {
        const std::string hints = Property(window, "_MOTIF_WM_HINTS");
        unsigned flags = 0, functions = 0;
        if (std::sscanf(hints.c_str(), "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = %x, %x", &flags,
                        &functions) != 2 ||
            (flags & 1u) == 0) {
            return kAllMotifFunctions;
        }
        return functions;
    }
    static constexpr unsigned kAllMotifFunctions = 0x3f, kMotifMinimise = 0x8,
                              kMotifMaximise = 0x10;

    static bool Has(const std::string& text, const char* word) {
        return text.find(word) != std::string::npos;
    }

    TempFolder media_;
};

// Twips to the screen's pixels: 15 twips a pixel at 96 dots an inch, times the scale factor.
int ScreenPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0 * qApp->devicePixelRatio()));
}

// A frame seen on the screen is where the twips put it. At a scale factor above 1 the window
// manager's frame may be an odd number of screen pixels on each side, which a place in
// device-independent pixels comes within one screen pixel of (a size, two).
void ExpectOnScreenAt(const QRect& seen, int left, int top, int width = 0, int height = 0) {
    const int slack = static_cast<int>(std::ceil(qApp->devicePixelRatio())) - 1;
    EXPECT_NEAR(seen.x(), ScreenPixels(left), slack);
    EXPECT_NEAR(seen.y(), ScreenPixels(top), slack);
    if (width > 0) EXPECT_NEAR(seen.width(), ScreenPixels(width), 2 * slack);
    if (height > 0) EXPECT_NEAR(seen.height(), ScreenPixels(height), 2 * slack);
}

TEST_F(WindowManagerTest, PlayListWindowKeepsItsOuterPlaceAndSizeOverManyOpenings) {
    WriteBytes(settingsPath_,
               "[Rondeka]\r\nrepeat=1\r\nFileListFormLeft=3000\r\nFileListFormTop=2400\r\n"
               "FileListFormWidth=5010\r\nFileListFormHeight=4995\r\n");
    RunProgram([&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return app.State().playList.PlayListCount == 1; }));
        for (int opening = 1; opening <= kOpenings; ++opening) {
            SCOPED_TRACE(opening);
            FileListWindow* window = nullptr;
            const QRect outer = OpenFramed(app, "ShowList", window);
            ASSERT_NE(window, nullptr);
            ExpectOnScreenAt(outer, 3000, 2400, 5010, 4995);
            // The list fills the client area, less its margins.
            window->close();
            ASSERT_TRUE(WaitFor([] { return ShownWindow<FileListWindow>() == nullptr; }));
            const Settings& s = app.State().settings;
            ASSERT_EQ(s.FileListFormLeft, 3000);
            ASSERT_EQ(s.FileListFormTop, 2400);
            ASSERT_EQ(s.FileListFormWidth, 5010);
            ASSERT_EQ(s.FileListFormHeight, 4995);
        }
    });
}

TEST_F(WindowManagerTest, DialogsKeepTheirOuterPlacesOverManyOpenings) {
    WriteBytes(settingsPath_,
               "[Rondeka]\r\nrepeat=1\r\nfrmDirSelx=7200\r\nfrmDirSely=1500\r\n"
               "frmConfigx=1500\r\nfrmConfigy=1800\r\n");
    RunProgram([&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return app.State().playList.PlayListCount == 1; }));
        for (int opening = 1; opening <= kOpenings; ++opening) {
            SCOPED_TRACE(opening);
            FolderDialog* folders = nullptr;
            ExpectOnScreenAt(OpenFramed(app, "OpenDir", folders), 7200, 1500);
            ASSERT_NE(folders, nullptr);
            folders->close();
            ASSERT_TRUE(WaitFor([] { return ShownWindow<FolderDialog>() == nullptr; }));
            ASSERT_EQ(app.State().settings.frmDirSelx, 7200);
            ASSERT_EQ(app.State().settings.frmDirSely, 1500);

            ConfigDialog* config = nullptr;
            ExpectOnScreenAt(OpenFramed(app, "Config", config), 1500, 1800);
            ASSERT_NE(config, nullptr);
            config->close();
            ASSERT_TRUE(WaitFor([] { return ShownWindow<ConfigDialog>() == nullptr; }));
            ASSERT_EQ(app.State().settings.frmConfigx, 1500);
            ASSERT_EQ(app.State().settings.frmConfigy, 1800);
        }
    });
}

TEST_F(WindowManagerTest, FramesAreThoseTheWindowsAskFor) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nrepeat=1\r\n");
    RunProgram([&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return app.State().playList.PlayListCount == 1; }));
        QWidget* main = app.Window();
        // Framed, playing and sized around the picture.
        ASSERT_TRUE(WaitFor([&] {
            return !FrameOnScreen(main).isEmpty() && main->windowTitle().startsWith("(1/1)");
        }));
        Settle(main);
        EXPECT_EQ(MotifFunctions(main) & (kMotifMinimise | kMotifMaximise), 0u);
        EXPECT_TRUE(Has(Property(main, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_RESIZE"));
        EXPECT_FALSE(Has(Property(main, "_NET_WM_STATE"), "SKIP_TASKBAR"));


        FileListWindow* list = nullptr;
        OpenFramed(app, "ShowList", list);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(Has(Property(list, "_NET_WM_WINDOW_TYPE"),
                        "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY"));
        EXPECT_EQ(MotifFunctions(list) & (kMotifMinimise | kMotifMaximise), 0u);
        EXPECT_TRUE(Has(Property(list, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_RESIZE"));
        EXPECT_TRUE(Has(Property(list, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
        list->close();

        // The fixed dialogs, kept out of the task bar.
        const auto expectFixedDialog = [](QWidget* dialog) {
            SCOPED_TRACE(dialog->windowTitle().toStdString());
            EXPECT_EQ(MotifFunctions(dialog) & (kMotifMinimise | kMotifMaximise), 0u);
            const std::string actions = Property(dialog, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE")) << actions;
            EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MAXIMIZE")) << actions;
            EXPECT_TRUE(Has(Property(dialog, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
        };
        FolderDialog* folders = nullptr;
        OpenFramed(app, "OpenDir", folders);
        ASSERT_NE(folders, nullptr);
        expectFixedDialog(folders);
        folders->close();
        ASSERT_TRUE(WaitFor([] { return ShownWindow<FolderDialog>() == nullptr; }));
        ConfigDialog* config = nullptr;
        OpenFramed(app, "Config", config);
        ASSERT_NE(config, nullptr);
        expectFixedDialog(config);
        config->close();
    });
}

// The search's progress dialog is fixed and may be minimised but not maximised; unlike the
// other dialogs it stays in the task bar.
TEST_F(WindowManagerTest, TheSearchProgressDialogIsFramedAsItAsks) {
    test::TempTree tree;  // enough folders that the search is under way for a while
    for (int i = 0; i < 3000; ++i) tree.File("d" + std::to_string(i) + "/clip.avi");
    WriteBytes(settingsPath_, "[Rondeka]\r\nkaifolder=True\r\n");
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = ShownWindow<SearchProgressDialog>();
        if (progress == nullptr || FrameOnScreen(progress).isEmpty()) return;
        poll.stop();
        seen = true;
        const unsigned functions = MotifFunctions(progress);
        EXPECT_NE(functions & kMotifMinimise, 0u);
        EXPECT_EQ(functions & kMotifMaximise, 0u);
        const std::string actions = Property(progress, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE")) << actions;
        EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MAXIMIZE")) << actions;
        EXPECT_TRUE(Has(actions, "_NET_WM_ACTION_MINIMIZE")) << actions;
        EXPECT_FALSE(Has(Property(progress, "_NET_WM_STATE"), "SKIP_TASKBAR"));
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start(20);
    RunningProgramTest::RunProgram(tree.root(), [&](Application& app) {
        EXPECT_TRUE(WaitFor([&] { return app.Window()->isEnabled(); }));
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace rondeka
