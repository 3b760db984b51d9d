// Every dialog of the running program, as a user opens it, shows its captions whole: each fits
// its control, none overlaps another, none sticks out of its dialog. The tests run at the test
// display's scale and again at twice it (QT_SCALE_FACTOR=2), in Japanese and, with
// RONDEKA_TEST_LANGUAGE naming an English locale, in English. With RONDEKA_SCREENSHOT_DIR set, a
// picture of each dialog and settings tab is kept there, named with the language and the scale.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "core/text/UiText.h"
#include "support/CaptionFit.h"
#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/TempTree.h"
#include "ui/app/Application.h"
#include "ui/app/ProgramLanguage.h"
#include "ui/extensions/AddExtDialog.h"
#include "ui/folder/FolderDialog.h"
#include "ui/search/SearchProgressDialog.h"
#include "ui/settings/ConfigDialog.h"

namespace rondeka {
namespace {

using test::KeepPicture;
using test::ShownWindow;
using test::WaitFor;
using test::WriteBytes;

// What is wrong with a window's captions; empty when they all show whole.
std::string CaptionFaults(const QWidget* window) {
    return test::CaptionsThatDoNotFit(window) + test::Overlaps(window);
}

// Keeps a picture of the window named after what it shows, its language and its scale.
void KeepScaledPicture(QWidget* window, const std::string& name) {
    const std::string scaled = name + (TextLanguage() == UiLanguage::English ? "-en" : "-ja") +
                               "-x" + std::to_string(qRound(window->devicePixelRatioF()));
    KeepPicture(window, scaled);
}

template <typename Window>
Window* WaitForWindow() {
    Window* window = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (window = ShownWindow<Window>()) != nullptr; }));
    if (window != nullptr) EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

// The language the test shows the program in: Japanese unless RONDEKA_TEST_LANGUAGE names
// another (the developer's own LANG is not looked at).
UiLanguage TestLanguage() {
    const char* language = std::getenv("RONDEKA_TEST_LANGUAGE");
    return LanguageFor(language != nullptr ? language : "", "", "");
}

class CaptionsTest : public test::RunningProgramTest {
protected:
    CaptionsTest() { UseLanguage(TestLanguage()); }
    ~CaptionsTest() override { UseLanguage(UiLanguage::Japanese); }

    test::TempTree tree_;  // the folders the dialogs show or search
};

TEST_F(CaptionsTest, TheFolderSettingsAndExtensionsDialogs) {
    tree_.Folder("clips");
    WriteBytes(settingsPath_, "[Rondeka]\r\ndirpath=" + tree_.Path("clips/") + "\r\n");
    RunProgram("", [&](Application& app) {
        app.Window()->findChild<QAction*>("OpenDir")->trigger();
        auto* folder = WaitForWindow<FolderDialog>();
        ASSERT_NE(folder, nullptr);
        KeepScaledPicture(folder, "folder-dialog");
        EXPECT_EQ(CaptionFaults(folder), "");
        folder->close();
        ASSERT_TRUE(WaitFor([&] { return app.Window()->isEnabled(); }));

        app.Window()->findChild<QAction*>("Config")->trigger();
        auto* config = WaitForWindow<ConfigDialog>();
        ASSERT_NE(config, nullptr);
        auto* tabs = config->findChild<QTabWidget*>();
        EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width()) << "all tabs in view";
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QApplication::processEvents();
            KeepScaledPicture(config, "settings-tab" + std::to_string(t));
        }
        EXPECT_EQ(CaptionFaults(config), "");

        QTest::mouseClick(config->findChild<QPushButton*>("cmdAddExt"), Qt::LeftButton);
        auto* extensions = WaitForWindow<AddExtDialog>();
        ASSERT_NE(extensions, nullptr);
        KeepScaledPicture(extensions, "extensions-dialog");
        EXPECT_EQ(CaptionFaults(extensions), "");
        extensions->close();
        config->close();
    });
}

TEST_F(CaptionsTest, TheSearchProgressDialog) {
    // Enough folders that the search is still under way when the dialog is looked at.
    for (int i = 0; i < 3000; ++i) tree_.File("d" + std::to_string(i) + "/clip.avi");
    WriteBytes(settingsPath_, "[Rondeka]\r\nkaifolder=True\r\n");
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = ShownWindow<SearchProgressDialog>();
        if (progress == nullptr) return;
        poll.stop();
        seen = true;
        KeepScaledPicture(progress, "search-progress");
        EXPECT_EQ(CaptionFaults(progress), "");
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start(5);
    RunProgram(tree_.root(), [&](Application& app) {
        EXPECT_TRUE(WaitFor([&] { return app.Window()->isEnabled(); }));
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace rondeka
