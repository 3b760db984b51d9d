// The whole program in this process, as a user meets it: started with a command line,
// playing real files through libmpv under Xvfb, and ended every way a user can end it.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/InstanceLock.h"
#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/ScreenGrab.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"
#include "ui/extensions/AddExtDialog.h"
#include "ui/folder/FolderDialog.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::Captioned;
using test::GrabFromTheTop;
using test::MediaPath;
using test::MessageAnswerer;
using test::ReadBytes;
using test::ShownWindow;
using test::WaitFor;
using test::WriteBytes;

// Every line of a settings file but the time of day, which differs between any two runs.
std::string WithoutHello(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.rfind("Hello=", 0) != 0) out += line;
        start = end;
    }
    return out;
}

class ApplicationTest : public test::RunningProgramTest {};

TEST_F(ApplicationTest, FirstStartWaitsEmptyAndClosingWritesEverySetting) {
    RunProgram("", [&](Application& app) {
        EXPECT_EQ(Title(app), "Rondeka");
        EXPECT_EQ(app.State().playList.PlayListCount, 0);
        EXPECT_EQ(ReadBytes(settingsPath_).rfind("[Rondeka]\r\nHello=", 0), 0u);
        app.Window()->close();
    });
    EXPECT_EQ(Value("RevisionVersion"), "262");
    EXPECT_EQ(Value("EXEName").empty(), false);
    EXPECT_EQ(Value("FileListFormWidth"), "0");
    EXPECT_EQ(Value("LastFileName"), "");  // nothing was played
}

TEST_F(ApplicationTest, CloseBoxWritesExactlyWhatTheExitButtonWrites) {
    const std::string start =
        "[Rondeka]\r\nLastFileName=" + MediaPath("clip.avi") + "\r\nLastPath=/tmp/\r\nrepeat=2\r\n";
    std::vector<std::string> results;
    for (bool byExitButton : {true, false}) {
        WriteBytes(settingsPath_, start);
        RunProgram("", [&](Application& app) {
            app.Window()->move(100, 60);
            ASSERT_TRUE(WaitFor(
                [&] { return app.Window()->frameGeometry().topLeft() == QPoint(100, 60); }));
            if (byExitButton) {
                app.Window()->findChild<QAction*>("Exit")->trigger();
            } else {
                app.Window()->close();
            }
        });
        results.push_back(WithoutHello(ReadBytes(settingsPath_)));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(results[0].find("LastFileName=" + MediaPath("clip.avi")), std::string::npos);
}

TEST_F(ApplicationTest, FileOnTheCommandLinePlaysAndItsPictureIsShown) {
    const std::string clip = MediaPath("long.avi");
    RunProgram(clip, [&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/1) long.avi"; }));
        // The window follows the picture once the file has opened.
        ASSERT_TRUE(WaitFor([&] { return app.Window()->height() > 100; }));
        // Below the toolbar the picture area comes to hold a picture, not one flat colour.
        QImage shot;
        const auto pictureShown = [&] {
            // From the screen: mpv draws the picture in a window of its own.
            shot = GrabFromTheTop(*app.Window());
            const int top = app.Window()->height() / 3;
            std::vector<QRgb> seen;
            for (int y = top; y < shot.height(); y += 7) {
                for (int x = 0; x < shot.width(); x += 7) {
                    const QRgb c = shot.pixel(x, y);
                    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
                }
            }
            return seen.size() > 8u;
        };
        EXPECT_TRUE(WaitFor(pictureShown, 10000)) << "the picture area is blank";
        if (const char* path = std::getenv("RONDEKA_SCREENSHOT")) shot.save(path);
        // Staying in front is told to the window system without making the window anew, so
        // the window that mpv draws the picture into lives on.
        const WId top = app.Window()->winId();
        app.Window()->findChild<QAction*>("Temae")->trigger();
        ASSERT_TRUE(app.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_TRUE(WaitFor([&] {
            return app.Window()->isVisible() && app.Window()->windowHandle()->isExposed();
        }));
        EXPECT_EQ(app.Window()->winId(), top);
        EXPECT_TRUE(WaitFor(pictureShown, 10000)) << "the stay-in-front change lost the picture";
        app.Window()->close();
    });
    EXPECT_EQ(Value("LastFileName"), clip);
}

TEST_F(ApplicationTest, FolderPlaysToItsEndMessage) {
    const std::string clips = folder_.path() + "clips/";
    std::filesystem::create_directory(clips);
    for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
        std::filesystem::copy_file(MediaPath("blip.avi"), clips + name);
    }
    std::vector<std::string> titles;
    MessageAnswerer answerer;
    RunProgram(clips, [&](Application& app) {
        QObject::connect(app.Window(), &QWidget::windowTitleChanged,
                         [&](const QString& t) { titles.push_back(t.toStdString()); });
        EXPECT_EQ(app.State().playList.PlayListCount, 3);
        ASSERT_TRUE(WaitFor([&] { return !answerer.texts.empty(); }));
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"全てのファイルの再生が終了しました"});
        app.Window()->close();
    });
    // Played in the order found; the last one is remembered.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back().rfind("(3/3) ", 0), 0u);
    EXPECT_EQ(Value("LastFileName").rfind(clips, 0), 0u);
}

// The play list window while a folder plays: F12 opens it at its stored place, a click on a
// line plays that entry, the arrow keys only move the highlight, PageDown plays the next entry
// and F12 closes it again, keeping its place.
TEST_F(ApplicationTest, PlayListWindowPlaysClickedLinesAndPassesKeysOn) {
    const std::string clips = folder_.path() + "clips/";
    std::filesystem::create_directory(clips);
    for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"}) {
        std::filesystem::copy_file(MediaPath("long.avi"), clips + name);
    }
    // In name order; each file repeats, so that nothing moves on by itself while the test acts.
    WriteBytes(settingsPath_,
               "[Rondeka]\r\nrepeat=1\r\njyunjyo=6\r\nShowRenbanAtFileList=True\r\n"
               "FileListFormLeft=1500\r\nFileListFormTop=1200\r\n"
               "FileListFormWidth=6000\r\nFileListFormHeight=4500\r\n");
    RunProgram(clips, [&](Application& app) {
        // The window that holds the list, while it is shown.
        const auto playListWindow = [&]() -> QWidget* {
            auto* list = app.Window()->findChild<QListView*>("lstFileList");
            return list != nullptr && list->window()->isVisible() ? list->window() : nullptr;
        };
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/5) a.avi"; }));
        // F12 acts once the file runs: press until the window is there.
        ASSERT_TRUE(WaitFor([&] {
            QWidget* main = app.Window()->MediaWidget();
            if (playListWindow() == nullptr) QTest::keyClick(main, Qt::Key_F12);
            return playListWindow() != nullptr;
        }));
        QWidget* window = playListWindow();
        // It takes the keyboard as it opens, and its activation selects the playing line
        // again: that is over before the clicks (asked again should another test have taken
        // the keyboard meanwhile).
        ASSERT_TRUE(WaitFor([&] {
            if (QApplication::activeWindow() == window) return true;
            window->activateWindow();
            return false;
        }));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("再生リスト"));
        EXPECT_EQ(window->frameGeometry(), QRect(100, 80, 400, 300));
        auto* list = window->findChild<QListView*>("lstFileList");
        ASSERT_EQ(list->model()->rowCount(), 5);
        EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("(3/5) c.avi"));
        EXPECT_EQ(list->currentIndex().row(), 0);

        const QRect line3 = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line3.center());
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(3/5) c.avi"; }));
        EXPECT_EQ(list->currentIndex().row(), 2);

        // Down moves the highlight to line 4 and plays nothing: PageDown then plays entry 4,
        // the one after the playing entry 3 (pressed until the clicked file runs).
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex().row(), 3);
        EXPECT_EQ(Title(app), "(3/5) c.avi");
        ASSERT_TRUE(WaitFor([&] {
            if (Title(app) == "(3/5) c.avi") QTest::keyClick(list, Qt::Key_PageDown);
            return Title(app) != "(3/5) c.avi";
        }));
        EXPECT_EQ(Title(app), "(4/5) d.avi");

        window->move(150, 90);
        ASSERT_TRUE(WaitFor([&] { return window->frameGeometry().topLeft() == QPoint(150, 90); }));
        EXPECT_TRUE(WaitFor([&] {
            if (playListWindow() != nullptr) QTest::keyClick(list, Qt::Key_F12);
            return playListWindow() == nullptr;
        }));
        EXPECT_EQ(app.State().settings.FileListFormLeft, 2250);
        EXPECT_EQ(app.State().settings.FileListFormTop, 1350);
        app.Window()->close();
    });
    EXPECT_EQ(Value("FileListFormLeft"), "2250");
    EXPECT_EQ(Value("FileListFormWidth"), "6000");
    EXPECT_EQ(Value("FileListFormHeight"), "4500");
}

TEST_F(ApplicationTest, CommandLinesThatNameNothingPlayableLeaveAnEmptyPlayer) {
    // The argument is one path, spaces and all: "clip.avi extra" names no file.
    for (const std::string& line : {MediaPath("tone.wav"),  // WAV is off by default
                                    MediaPath("missing.avi"), MediaPath("clip.avi extra")}) {
        SCOPED_TRACE(line);
        RunProgram(line, [&](Application& app) {
            EXPECT_EQ(app.State().playList.PlayListCount, 0);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            app.Window()->close();
        });
    }
}

TEST_F(ApplicationTest, SecondCopyOpensShiftedWithoutAQuestion) {
    WriteBytes(settingsPath_,
               "[Rondeka]\r\nfrmMainx=1500\r\nfrmMainy=1500\r\nnijyukidouboushi=False\r\n");
    InstanceLock firstCopy;  // another copy of the same user is running
    RunProgram("", [&](Application& app) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(app.State().settings.frmMainx, 1700);
        EXPECT_EQ(app.Window()->frameGeometry().topLeft(), QPoint(113, 113));  // 1700 twips
        app.Window()->close();
    });
}

TEST_F(ApplicationTest, SecondCopyAsksFirstWhenSetSo) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nfrmMainx=1500\r\nfrmMainy=1500\r\n");
    InstanceLock firstCopy;
    MessageAnswerer answerer;  // answers OK, the default
    RunProgram("", [&](Application& app) { app.Window()->close(); });
    ASSERT_EQ(answerer.texts, std::vector<std::string>{"既に起動しています。2重起動しますか？"});
    const std::string& labels = answerer.buttons[0];
    EXPECT_NE(labels.find("OK|"), std::string::npos);
    EXPECT_NE(labels.find("キャンセル|"), std::string::npos);
}

TEST_F(ApplicationTest, EmergencyKeysEndThePlayingProgramLikeTheCloseBox) {
    const std::string clip = MediaPath("long.avi");
    for (Qt::Key key : {Qt::Key_F9, Qt::Key_F10, Qt::Key_F11}) {
        WriteBytes(settingsPath_, "[Rondeka]\r\n");
        RunProgram(clip, [&](Application& app) {
            // The keys act only once the file plays: press until the window closes.
            EXPECT_TRUE(WaitFor([&] {
                if (app.Window()->IsClosing()) return true;
                QTest::keyClick(app.Window()->MediaWidget(), key);
                return app.Window()->IsClosing();
            }));
        });
        EXPECT_EQ(Value("LastFileName"), clip) << key;
        EXPECT_EQ(Value("RevisionVersion"), "262") << key;
    }
}

TEST_F(ApplicationTest, SigtermDuringPlaySavesTheSettings) {
    const std::string clip = MediaPath("long.avi");
    RunProgram(clip, [&](Application& app) {
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/1) long.avi"; }));
        raise(SIGTERM);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->IsClosing(); }));
    });
    EXPECT_EQ(Value("LastFileName"), clip);
    EXPECT_EQ(Value("RevisionVersion"), "262");
}

TEST_F(ApplicationTest, UnknownScreenSizeModeIsToldAtStartUp) {
    WriteBytes(settingsPath_, "[Rondeka]\r\nscreensize=7\r\n");
    MessageAnswerer answerer;
    RunProgram("", [&](Application& app) { app.Window()->close(); });
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"スクリーンサイズ調整でエラーが起りました"});
}

TEST_F(ApplicationTest, EndRequestWhileStartingUpEndsTheProgramAndSaves) {
    const std::string empty = folder_.path() + "empty/";
    std::filesystem::create_directory(empty);
    Application app(settingsPath_);
    // SIGTERM while the start from the command line shows its "nothing found" message.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr) return;
        poll.stop();
        raise(SIGTERM);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->IsClosing(); }));
    });
    poll.start(20);
    WriteBytes(settingsPath_, "[Rondeka]\r\nfrmMainx=1500\r\nfrmMainy=900\r\n");
    EXPECT_EQ(app.Run(empty), 0);
    EXPECT_FALSE(app.Window()->isVisible());
    EXPECT_EQ(Value("RevisionVersion"), "262");
    // The window never showed, and its stored place is kept.
    EXPECT_EQ(Value("frmMainx"), "1500");
    EXPECT_EQ(Value("frmMainy"), "900");
}

// SIGTERM, SIGINT and SIGHUP in the states where the program is busy or waiting on the user:
// each time the program ends by its normal way out, and the settings file is whole and holds
// the values of that moment (here the stay-in-front button, pressed just before the signal,
// and a setting applied just after it, before the signal is handled).
TEST_F(ApplicationTest, EndSignalsInEveryBusyStateSaveThatMomentsSettings) {
    // Many folders, so that the search is still under way when the signal comes.
    const std::string tree = folder_.path() + "tree/";
    for (int i = 0; i < 3000; ++i) {
        const std::string sub = tree + std::to_string(i) + "/";
        std::filesystem::create_directories(sub);
        WriteBytes(sub + "x.avi", "");
    }
    const std::string empty = folder_.path() + "empty/";
    std::filesystem::create_directory(empty);
    const std::string playing = MediaPath("long.avi");
    const auto boxOpen = [] {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    };
    const auto trigger = [](Application& app, const char* button) {
        app.Window()->findChild<QAction*>(button)->trigger();
    };
    const auto openSettings = [&](Application& app) { trigger(app, "Config"); };
    const auto settingsShown = [](Application&) { return ShownWindow<ConfigDialog>() != nullptr; };
    struct State {
        const char* name;
        std::string commandLine;
        // Run once, on its own, when the main window is first shown (it may not return until
        // its dialog closes).
        std::function<void(Application&)> open;
        std::function<bool(Application&)> reached;
        // Run just after the signal is raised, while it waits to be handled.
        std::function<void(Application&)> afterSignal = nullptr;
        const char* subfolders = "True";  // the value the file must hold
    };
    const std::vector<State> states = {
        {"during a search", tree, nullptr,
         [](Application& app) {
             return app.Window() != nullptr && !app.Window()->isVisible() &&
                    app.State().playList.PlayListCount > 0;
         }},
        {"with the start-up message box open", empty, nullptr,
         [&](Application&) { return boxOpen(); }},
        {"with the end message box open", MediaPath("blip.avi"), nullptr,
         [&](Application& app) { return app.Window()->isVisible() && boxOpen(); }},
        {"with the folder dialog open", playing, [&](Application& app) { trigger(app, "OpenDir"); },
         [](Application&) { return ShownWindow<FolderDialog>() != nullptr; }},
        {"with the settings dialog open", playing, openSettings, settingsShown},
        {"with the extensions dialog open", playing,
         [&](Application& app) {
             openSettings(app);
             QTest::mouseClick(
                 Captioned<QPushButton>(ShownWindow<ConfigDialog>(), "その他の拡張子"),
                 Qt::LeftButton);
         },
         [](Application&) { return ShownWindow<AddExtDialog>() != nullptr; }},
        {"with the play list window open", playing,
         [&](Application& app) { trigger(app, "ShowList"); },
         [](Application&) { return ShownWindow<FileListWindow>() != nullptr; }},
        {"during an apply", playing, openSettings, settingsShown,
         [](Application&) {
             ConfigDialog* settings = ShownWindow<ConfigDialog>();
             Captioned<QCheckBox>(settings, "下位フォルダも検索")->click();
             QTest::mouseClick(Captioned<QPushButton>(settings, "適用"), Qt::LeftButton);
         },
         "False"},
    };
    for (const State& state : states) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(state.name) + ", signal " + std::to_string(sig));
            WriteBytes(settingsPath_, "[Rondeka]\r\nWindowTemae=False\r\n");
            Application app(settingsPath_);
            QTimer poll;
            bool opened = false;
            bool raised = false;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (state.open && !opened) {
                    if (app.Window() == nullptr || !app.Window()->isVisible()) return;
                    opened = true;
                    QTimer::singleShot(0, [&] { state.open(app); });
                    return;
                }
                if (raised || !state.reached(app)) return;
                raised = true;
                trigger(app, "Temae");
                raise(sig);
                if (state.afterSignal) state.afterSignal(app);
            });
            poll.start(5);
            EXPECT_EQ(app.Run(state.commandLine), 0);
            EXPECT_TRUE(raised);
            EXPECT_TRUE(app.Window()->IsClosing());
            const std::string file = ReadBytes(settingsPath_);
            EXPECT_EQ(file.rfind("[Rondeka]\r\n", 0), 0u);
            EXPECT_TRUE(file.ends_with("\r\n"));
            EXPECT_EQ(Value("WindowTemae"), "True");
            EXPECT_EQ(Value("kaifolder"), state.subfolders);
            EXPECT_EQ(Value("RevisionVersion"), "262");
            EXPECT_EQ(Value("FileListFormLeft"), "0");  // the close step ran after it
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

}  // namespace
}  // namespace rondeka
