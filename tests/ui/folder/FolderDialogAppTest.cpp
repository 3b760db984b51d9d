// Choosing a folder in the running program, as a user does it: the OpenDir button, the folder
// dialog, "検索開始", the progress dialog, and play; continuing from last time; Esc back to the
// main window. Set RONDEKA_SCREENSHOT_DIR to keep pictures of the dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <string>

#include "support/FindControls.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "support/TempTree.h"
#include "ui/app/Application.h"

namespace rondeka {
namespace {

using test::KeepPicture;
using test::MakeActive;
using test::MediaPath;
using test::WaitFor;
using test::WriteBytes;

// The shown top-level window whose title is title, or null.
QWidget* ShownWindow(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

class FolderDialogAppTest : public test::RunningProgramTest {
protected:
    FolderDialogAppTest() {
        MakeClips("clips/");
        tree_.Folder("clips/.hidden");
    }

    // Three clips in folder (relative, ending in "/"), newest first by name: a, b, c.
    void MakeClips(const std::string& folder) {
        tree_.Folder(folder);
        for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
            std::filesystem::copy_file(MediaPath("blip.avi"), tree_.Path(folder + name));
        }
        tree_.Touch(folder + "a.avi", 2020, 1, 1, 0, 0, 0);
        tree_.Touch(folder + "b.avi", 2010, 1, 1, 0, 0, 0);
        tree_.Touch(folder + "c.avi", 2000, 1, 1, 0, 0, 0);
    }

    // Clicks OpenDir and answers the folder dialog once it is up.
    static QDialog* OpenFolderDialog(Application& app) {
        app.Window()->findChild<QAction*>("OpenDir")->trigger();
        QDialog* dialog = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            dialog = qobject_cast<QDialog*>(ShownWindow(QStringLiteral("フォルダの選択")));
            return dialog != nullptr;
        }));
        return dialog;
    }

    // The name of the folder that the folder list shows as current.
    static QString CurrentFolderName(QDialog* dialog) {
        return dialog->findChild<QTreeView*>("Dir1")->currentIndex().data().toString();
    }

    // Double-clicks the sub-folder called name in the folder list, and waits until it opens.
    static void OpenSubFolder(QDialog* dialog, const QString& name) {
        auto* tree = dialog->findChild<QTreeView*>("Dir1");
        const QModelIndex current = tree->currentIndex();
        QModelIndex target;
        for (int row = 0; row < tree->model()->rowCount(current); ++row) {
            if (tree->model()->index(row, 0, current).data().toString() == name) {
                target = tree->model()->index(row, 0, current);
            }
        }
        ASSERT_TRUE(target.isValid()) << name.toStdString();
        // A single click only selects; the list is redrawn for the folder once it opens.
        const QPersistentModelIndex clicked = target;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(target).center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(target).center());
        ASSERT_TRUE(
            WaitFor([&] { return !clicked.isValid() && CurrentFolderName(dialog) == name; }));
    }

    static void Click(QDialog* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(button), Qt::LeftButton);
    }

    test::TempTree tree_;  // the folders the dialog shows
};

TEST_F(FolderDialogAppTest, ChooseAFolderAndItPlays) {
    WriteBytes(settingsPath_, "[Rondeka]\r\ndirpath=" + tree_.root() +
                                  "\r\nfrmDirSelx=1500\r\nfrmDirSely=900\r\n");
    std::string title;
    RunProgram("", [&](Application& app) {
        QDialog* dialog = OpenFolderDialog(app);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(app.Window()->isEnabled());
        EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(100, 60));  // 1500, 900 twips
        EXPECT_EQ(dialog->size(), QSize(325, 362));                     // 4875 x 5430 twips
        EXPECT_EQ(dialog->findChild<QAbstractButton*>("Command1")->toolTip(),
                  QStringLiteral("再生可能なファイルの検索をおこないます"));
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("chkContinue")->isEnabled());
        OpenSubFolder(dialog, QStringLiteral("clips"));
        KeepPicture(dialog, "folder-dialog");
        Click(dialog, "Command1");

        ASSERT_TRUE(WaitFor([&] { return app.Window()->windowTitle().startsWith("(1/3) "); }));
        title = app.Window()->windowTitle().toStdString();
        EXPECT_TRUE(app.Window()->isEnabled());
        EXPECT_EQ(ShownWindow(QStringLiteral("フォルダの選択")), nullptr);
        EXPECT_EQ(app.State().settings.dirpath, tree_.Path("clips/"));
    });
    EXPECT_EQ(Value("LastPath"), tree_.Path("clips/"));
    EXPECT_EQ(Value("frmDirSelx"), "1500");
    EXPECT_EQ(Value("frmDirSely"), "900");
}

// Order 3 is oldest first: c, b, a. The file played last, b, is where play goes on, also in a
// folder whose path is longer than 255 bytes: 90 Japanese characters of folder names (a name
// holds 85 at most, 255 bytes), or a deep English tree of some 600 bytes.
TEST_F(FolderDialogAppTest, ContinueFromLastTimeInOldestFirstOrder) {
    std::string japanese;
    for (int n = 0; n < 90; ++n) japanese += n == 85 ? "/\xE6\x97\xA5" : "\xE6\x97\xA5";  // 日
    std::string english;
    for (int n = 0; n < 6; ++n) english += std::string(95, static_cast<char>('a' + n)) + "/";
    for (const std::string folder : {std::string("clips/"), japanese + "/", english}) {
        SCOPED_TRACE(folder.size());
        if (folder != "clips/") MakeClips(folder);
        const std::string last = tree_.Path(folder + "b.avi");
        WriteBytes(settingsPath_, "[Rondeka]\r\njyunjyo=3\r\ndirpath=/\r\nLastFileName=" + last +
                                      "\r\nLastPath=" + tree_.Path(folder) + "\r\n");
        RunProgram("", [&](Application& app) {
            QDialog* dialog = OpenFolderDialog(app);
            ASSERT_NE(dialog, nullptr);
            auto* box = dialog->findChild<QCheckBox*>("chkContinue");
            EXPECT_EQ(box->toolTip().toStdString(), last + " から再生します。");
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_TRUE(box->isChecked());
            EXPECT_FALSE(dialog->findChild<QTreeView*>("Dir1")->isEnabled());
            EXPECT_FALSE(dialog->findChild<QComboBox*>("Drive1")->isEnabled());
            const std::string shown = folder.substr(0, folder.size() - 1);
            EXPECT_EQ(CurrentFolderName(dialog).toStdString(),
                      shown.substr(shown.rfind('/') + 1));
            if (folder == "clips/") KeepPicture(dialog, "folder-dialog-continue");
            Click(dialog, "Command1");
            EXPECT_TRUE(WaitFor([&] { return app.Window()->windowTitle() == "(2/3) b.avi"; }))
                << app.Window()->windowTitle().toStdString();
        });
        EXPECT_EQ(Value("LastFileName"), last);
        EXPECT_EQ(Value("LastPath"), tree_.Path(folder));
    }
}

TEST_F(FolderDialogAppTest, EscGoesBackToTheMainWindow) {
    WriteBytes(settingsPath_, "[Rondeka]\r\ndirpath=" + tree_.Path("clips/") + "\r\n");
    RunProgram("", [&](Application& app) {
        QDialog* dialog = OpenFolderDialog(app);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(MakeActive(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return app.Window()->isEnabled(); }));
        EXPECT_EQ(ShownWindow(QStringLiteral("フォルダの選択")), nullptr);
        EXPECT_EQ(app.State().playList.PlayListCount, 0);
        EXPECT_EQ(app.Window()->windowTitle(), QStringLiteral("Rondeka"));
    });
}

}  // namespace
}  // namespace rondeka
