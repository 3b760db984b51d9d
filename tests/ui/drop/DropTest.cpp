// Synthetic drops on the running program's main window, as a file manager makes them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"

namespace rondeka {
namespace {

using test::MediaPath;
using test::StaysTrue;
using test::WaitFor;
using test::WriteBytes;

class DropTest : public test::RunningProgramTest {
protected:
    DropTest() {
        // Written before RunProgram reads it: path order with each file repeating, so nothing
        // moves on by itself and the expected title holds while the test waits for it.
        WriteBytes(settingsPath_, "[Rondeka]\r\njyunjyo=6\r\nrepeat=1\r\n");
        std::filesystem::create_directory(folder_.path() + "my clips");
        for (const char* name : {"a.avi", "b.avi"}) {
            // Two copies of the same clip, so that "my clips" holds exactly two playable entries.
            std::filesystem::copy_file(MediaPath("long.avi"), folder_.path() + "my clips/" + name);
        }
    }

    // Drags paths over the window and drops them there; answers whether the window took them
    // (a refused drag shows the no-drop cursor, and its drop is ignored).
    static bool Drop(QWidget* window, const std::vector<std::string>& paths,
                     const std::vector<QUrl>& extra = {}) {
        // The data outlives all three events, which hold a pointer to it.
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        for (const QUrl& url : extra) urls.push_back(url);
        data.setUrls(urls);
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter, move and drop are sent in the order a real drag delivers them, all at the
        // window's centre.
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        // The window must answer enter, move and drop alike, so a drag refused at enter is also
        // ignored when dropped.
        EXPECT_EQ(enter.isAccepted(), drop.isAccepted());
        EXPECT_EQ(move.isAccepted(), drop.isAccepted());
        return drop.isAccepted();
    }
};

TEST_F(DropTest, AFolderOrAFileDroppedStartsAsTheCommandLineDoes) {
    const std::string clips = folder_.path() + "my clips";
    RunProgram("", [&](Application& app) {
        ASSERT_TRUE(Drop(app.Window(), {clips}));
        // a.avi sorts before b.avi, so a folder drop starts at the first of two entries.
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/2) a.avi"; }));

        // A file replaces the list that plays.
        ASSERT_TRUE(Drop(app.Window(), {clips + "/b.avi"}));
        // The single dropped file replaces the two-entry list.
        ASSERT_TRUE(WaitFor([&] { return Title(app) == "(1/1) b.avi"; }));
        EXPECT_EQ(app.State().playList.PlayListCount, 1);
    });
}

TEST_F(DropTest, EverythingElseIsRefused) {
    const std::string clips = folder_.path() + "my clips";
    WriteBytes(folder_.path() + "notes.txt", "x");
    RunProgram("", [&](Application& app) {
        EXPECT_FALSE(Drop(app.Window(), {clips + "/a.avi", clips + "/b.avi"}));
        EXPECT_FALSE(Drop(app.Window(), {folder_.path() + "notes.txt"}));
        // A web address carries no local path, so the path list is empty and only the extra URL is
        // sent.
        EXPECT_FALSE(Drop(app.Window(), {}, {QUrl(QStringLiteral("https://example.org/a.avi"))}));
        // While a dialog holds the main window disabled.
        app.Window()->setEnabled(false);
        EXPECT_FALSE(Drop(app.Window(), {clips}));
        app.Window()->setEnabled(true);
        // Checks over a span of time that none of the refused drops started anything: the list
        // stays empty and the title stays the program's name.
        EXPECT_TRUE(StaysTrue(
            [&] { return app.State().playList.PlayListCount == 0 && Title(app) == "Rondeka"; }));
    });
}

}  // namespace
}  // namespace rondeka
