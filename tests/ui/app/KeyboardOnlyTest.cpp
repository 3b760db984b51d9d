// The whole program driven by the keyboard alone, as a user who cannot use a mouse drives it:
// Tab reaches the toolbar's buttons and Space presses them, the shortcuts keep acting while a
// button has the focus, the settings dialog changes pages and closes by keys, and the play list
// window plays its highlighted line on Enter.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "playback/MediaComponent.h"
#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "ui/app/Application.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::MediaPath;
using test::WaitFor;
using test::WriteBytes;

class KeyboardOnlyTest : public test::RunningProgramTest {
protected:
    // A folder of four-second clips under these names, each played over and over, so that
    // nothing moves on by itself while the test types.
    std::string Clips(std::initializer_list<const char*> names) {
        const std::string clips = folder_.path() + "clips/";
        std::filesystem::create_directory(clips);
        for (const char* name : names)
            std::filesystem::copy_file(MediaPath("long.avi"), clips + name);
        WriteBytes(settingsPath_, "[Rondeka]\r\nrepeat=1\r\njyunjyo=6\r\n");
        return clips;
    }

    static void Type(QWidget* window, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(test::TypeInto(window, key, modifiers)) << "the window has no keyboard";
    }
};

TEST_F(KeyboardOnlyTest, TabReachesTheSettingsButtonAndSpacePressesIt) {
    const std::string clips = Clips({"a.avi", "b.avi"});
    RunProgram(clips, [&](Application& app) {
        MainWindow* window = app.Window();
        ASSERT_TRUE(test::MakeActive(window));
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/2) a.avi"; }));
        // The keys start with the media component, as they did before the toolbar took any.
        EXPECT_EQ(QApplication::focusWidget(), window->MediaWidget());

        QWidget* settingsButton = window->Button("Config");
        for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != settingsButton; ++tabs) {
            Type(window, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), settingsButton);
        // The shortcuts act whatever button has the focus: PageDown plays the next file (it
        // acts once the file runs, so it is pressed until then).
        ASSERT_TRUE(WaitFor([&] {
            if (Title(app) == "(1/2) a.avi") Type(window, Qt::Key_PageDown);
            return Title(app) == "(2/2) b.avi";
        }));
        EXPECT_EQ(QApplication::focusWidget(), settingsButton);

        // Once the file runs, the settings button pauses it while the dialog is open.
        const auto* media = dynamic_cast<const MediaComponent*>(window->MediaWidget());
        ASSERT_NE(media, nullptr);
        ASSERT_TRUE(WaitFor([&] { return media->CurrentState() == media_state::kRunning; }));
        Type(window, Qt::Key_Space);
        ConfigDialog* dialog = nullptr;
        ASSERT_TRUE(
            WaitFor([&] { return (dialog = test::ShownWindow<ConfigDialog>()) != nullptr; }));
        ASSERT_TRUE(test::MakeActive(dialog));
        auto* pages = dialog->findChild<QTabWidget*>();
        const int first = pages->currentIndex();
        const auto after = [&](int steps) { return (first + steps + 6) % 6; };
        Type(dialog, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), after(1));
        Type(dialog, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), after(0));
        Type(dialog, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pages->currentIndex(), after(-1));
        Type(dialog, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), after(0));
        // The page's tab has the focus, so that a screen reader says which page is shown.
        EXPECT_EQ(QApplication::focusWidget(), pages->tabBar());

        // Escape closes it as its Cancel does: the file paused for it plays on.
        QAction* pause = window->findChild<QAction*>("Pause");
        EXPECT_TRUE(WaitFor([&] { return pause->isChecked(); }));
        Type(dialog, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return test::ShownWindow<ConfigDialog>() == nullptr; }));
        EXPECT_TRUE(WaitFor([&] { return !pause->isChecked(); }));
    });
}

TEST_F(KeyboardOnlyTest, EnterPlaysTheHighlightedLineOfThePlayList) {
    const std::string clips = Clips({"a.avi", "b.avi", "c.avi"});
    RunProgram(clips, [&](Application& app) {
        ASSERT_TRUE(test::MakeActive(app.Window()));
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/3) a.avi"; }));
        const auto list = [&] {
            auto* view = app.Window()->findChild<QListView*>("lstFileList");
            return view != nullptr && view->isVisible() ? view : nullptr;
        };
        // F12 acts once the file runs: pressed until the window is there.
        ASSERT_TRUE(WaitFor([&] {
            if (list() == nullptr) Type(app.Window(), Qt::Key_F12);
            return list() != nullptr;
        }));
        QWidget* playList = list()->window();
        Type(playList, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), list());
        // Moves alone play nothing.
        Type(playList, Qt::Key_Down);
        EXPECT_EQ(list()->currentIndex().row(), 2);
        EXPECT_EQ(Title(app), "(1/3) a.avi");
        Type(playList, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return Title(app) == "(3/3) c.avi"; }));
    });
}

}  // namespace
}  // namespace rondeka
