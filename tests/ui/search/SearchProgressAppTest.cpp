// The search's progress dialog in the running program: a long search, started from the command
// line or from the folder dialog, stopped by the user. Set RONDEKA_SCREENSHOT_DIR to keep a
// picture of the dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "support/TempTree.h"
#include "ui/app/Application.h"
#include "ui/folder/FolderDialog.h"

namespace rondeka {
namespace {

using test::KeepPicture;
using test::MessageAnswerer;
using test::ShownWindow;
using test::WaitFor;
using test::WriteBytes;

class SearchProgressAppTest : public test::RunningProgramTest {
protected:
    test::TempTree tree_;  // the folders searched
};

// The search is cancelled from the progress dialog, by its Cancel button or its close box: it
// ends with an empty list and tells nothing, and the main window is usable again. The dialog
// can be minimised but not maximised, and stays in front when windows are kept in front.
TEST_F(SearchProgressAppTest, CancellingTheSearchLeavesAnEmptyUsablePlayer) {
    // Many folders, so that the search is still under way when the user cancels it.
    for (int i = 0; i < 3000; ++i) tree_.File("d" + std::to_string(i) + "/clip.avi");
    struct Case {
        const char* name;
        bool fromFolderDialog;  // else from the command line, before the main window shows
        bool byCancelButton;    // else by the close box
        bool inFront;           // windows are kept in front
    };
    const Case cases[] = {
        {"command line, Cancel button", false, true, true},
        {"command line, close box", false, false, false},
        {"folder dialog, Cancel button", true, true, true},
        {"folder dialog, close box", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(settingsPath_, "[Rondeka]\r\nkaifolder=True\r\ndirpath=" + tree_.root() +
                                      "\r\nfrmDirSelx=600\r\nfrmDirSely=300\r\nWindowTemae=" +
                                      (c.inFront ? "True" : "False") + "\r\n");
        bool cancelled = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || !w->windowTitle().endsWith(QStringLiteral("個発見"))) {
                    continue;
                }
                poll.stop();
                cancelled = true;
                const Qt::WindowFlags flags = w->windowFlags();
                EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), c.inFront);
                EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
                EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
                if (w->windowTitle() == QStringLiteral("100個発見") || c.byCancelButton) {
                    KeepPicture(w, "progress-dialog");
                }
                if (c.byCancelButton) {
                    QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
                } else {
                    w->close();
                }
                return;
            }
        });
        poll.start(5);
        MessageAnswerer answerer;
        RunProgram(c.fromFolderDialog ? "" : tree_.root(), [&](Application& app) {
            if (c.fromFolderDialog) {
                app.Window()->findChild<QAction*>("OpenDir")->trigger();
                FolderDialog* dialog = nullptr;
                ASSERT_TRUE(
                    WaitFor([&] { return (dialog = ShownWindow<FolderDialog>()) != nullptr; }));
                dialog->move(200, 100);
                ASSERT_TRUE(
                    WaitFor([&] { return dialog->frameGeometry().topLeft() == QPoint(200, 100); }));
                QTest::mouseClick(dialog->findChild<QAbstractButton*>("Command1"), Qt::LeftButton);
            }
            EXPECT_TRUE(cancelled);
            EXPECT_TRUE(app.State().flags.SearchCancelled);
            EXPECT_TRUE(WaitFor([&] { return app.Window()->isEnabled(); }));
            EXPECT_EQ(app.State().playList.PlayListCount, 0);
            EXPECT_EQ(Title(app), "Rondeka");
            EXPECT_EQ(ShownWindow<FolderDialog>(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        });
        EXPECT_TRUE(answerer.texts.empty());  // a cancelled search tells nothing
        EXPECT_EQ(Value("LastFileName"), "");
        if (c.fromFolderDialog) {
            // The folder dialog will reopen where it was when the search began.
            EXPECT_EQ(Value("frmDirSelx"), "3000");
            EXPECT_EQ(Value("frmDirSely"), "1500");
        }
    }
}

}  // namespace
}  // namespace rondeka
