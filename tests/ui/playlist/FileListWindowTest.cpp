// The play list window and its list under a real window system (Xvfb in the test run): the
// list's sideways scrolling, its measuring, and the window driven by mouse and keys over the
// real controller with a media component that plays nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"
#include "support/WaitFor.h"
#include "ui/playlist/FileListController.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/playlist/LineListBox.h"
#include "ui/playlist/TextWidthCache.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"

namespace rondeka {
namespace {

using test::StaysTrue;
using test::WaitFor;

// MeasureLine uses the list's current font: a longer line is wider, and doubling the point size
// makes clip.avi more than one and a half times as wide.
TEST(LineListBoxTest, MeasuresInItsOwnFont) {
    LineListBox list;
    const int shortLine = list.MeasureLine("clip.avi");
    EXPECT_GT(shortLine, 0);
    EXPECT_GT(list.MeasureLine("/動画/clip.avi"), shortLine);
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    EXPECT_GT(list.MeasureLine("clip.avi"), shortLine * 3 / 2);
}

// cache.Width is compared with the shaped width of each whole string. It must never be below it
// and at most 10% plus 2 pixels above, so a 200-pixel text may measure up to 222. The cases cover
// kerning pairs, ligatures, CJK text, an escaped character, the replacement character and the
// empty string.
TEST(TextWidthCacheTest, NeverNarrowerThanTheShapedTextAndCloseToIt) {
    QFont font;
    TextWidthCache cache(font);
    const QFontMetrics metrics(font);
    for (const QString& text :
         {QStringLiteral("(12/32767) /home/user/clip.avi (1.0MB)"),
          QStringLiteral("AVAVWAWA fiffl"), QStringLiteral("/動画/京都の紅葉と清水寺.mp4"),
          QString::fromUtf8("\xf0\x9f\x8e\xac movie"),
          QString(QChar::ReplacementCharacter) + QStringLiteral(".avi"), QString()}) {
        const int shaped = metrics.horizontalAdvance(text);
        const int summed = cache.Width(text);
        EXPECT_GE(summed, shaped) << text.toStdString();
        EXPECT_LE(summed, shaped * 11 / 10 + 2) << text.toStdString();  // kerning takes little
    }
}

TEST(LineListBoxTest, ScrollsSidewaysExactlyWhenGivenAnExtent) {
    LineListBox list;
    list.resize(300, 200);
    const std::string wide(200, 'w');
    list.AppendLines({"short", wide, "short"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // Without an extent a line wider than the box is cut, not scrolled to.
    list.SetHorizontalExtent(0);
    // With an extent of 0 the horizontal scroll bar stays hidden and its maximum is 0.
    EXPECT_TRUE(StaysTrue([&] { return !list.horizontalScrollBar()->isVisible(); }));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);

    const int extent = list.MeasureLine(wide);
    list.SetHorizontalExtent(extent);
    EXPECT_TRUE(WaitFor([&] { return list.horizontalScrollBar()->isVisible(); }));
    // The scroll range is the extent minus the viewport width, so scrolling fully right reaches
    // the line's last pixel.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), extent - list.viewport()->width());
    // The whole line shows, without an ellipsis, once scrolled to its end.
    EXPECT_GE(list.visualRect(list.model()->index(1, 0)).width(), extent);
}

TEST(LineListBoxTest, KeepsLinesAsGivenThroughItsOperations) {
    LineListBox list;
    list.AppendLines({"a", "c"});
    list.InsertLine(1, "b");
    // An index past the end appends, so d lands at index 3. Reading index 7 later, past the end,
    // yields an empty line.
    list.InsertLine(99, "d");
    EXPECT_EQ(list.LineCount(), 4);
    EXPECT_EQ(list.Line(1), "b");
    EXPECT_EQ(list.Line(3), "d");
    list.RemoveLine(0);
    EXPECT_EQ(list.Line(0), "b");
    EXPECT_EQ(list.Line(7), "");
    list.ClearLines();
    EXPECT_EQ(list.LineCount(), 0);
}

class FileListWindowTest : public testing::Test {
protected:
    FileListWindowTest() {
        PlayList& list = state.playList;
        // Entries 1 to 40 fill slots 1 to 40 with no spare slot, so PlayListBound equals the
        // count.
        list.entries.assign(kCount + 1, PlayListEntry{});
        for (int i = 1; i <= kCount; ++i) {
            list.entries[static_cast<size_t>(i)].FullPath =
                "/動画/clip" + std::to_string(i) + ".avi";
        }
        // A name that is not UTF-8 (Shift-JIS bytes) plays by its exact bytes.
        list.entries[2].FullPath = "/動画/\x93\xae\x89\xe6.avi";
        list.PlayListCount = kCount;
        list.PlayListBound = kCount;
        list.CurrentIndex = 1;
        state.settings.ShowRenbanAtFileList = true;
        // The UI's port to the play list window is this controller, the window is marked shown
        // before any test opens it, and the component reports running.
        ui.playListWindowPort = &controller;
        ui.ShowWindow(WindowId::FileListView);
        media.state = media_state::kRunning;
    }
    ~FileListWindowTest() override {
        if (window_ != nullptr) window_->close();
        // window_ is a QPointer, so it is null if the window is already gone. Flushing deferred
        // deletes ends the window before the fixture's members are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FileListWindow& Open() {
        window_ = new FileListWindow(nullptr, controller, windows);
        // Registering the window under FileListView lets the closing test check that Find no
        // longer returns it.
        windows.Add(WindowId::FileListView, window_);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        return *window_;
    }
    LineListBox& List() { return *window_->ListView(); }
    void ClickLine(int row) {
        // The click lands at the centre of the row's visual rectangle inside the viewport.
        const QRect line = List().visualRect(List().model()->index(row, 0));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, line.center());
    }

    static constexpr int kCount = 40;
    AppState state;
    test::FakeMediaComponent media;
    test::FakeUserInterface ui;
    PlaybackController playback{state, media, ui};
    FileListController controller{state, ui, playback};
    WindowRegistry windows;
    QPointer<FileListWindow> window_;
};

TEST_F(FileListWindowTest, ANameThatIsNotUtf8ShowsReplacementsAndPlaysByItsBytes) {
    Open();
    // Row 1 holds entry 2, whose bytes are not UTF-8. The shown text carries replacement
    // characters, yet the click plays the path byte for byte.
    const QString shown = List().model()->index(1, 0).data().toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("(2/40) ")));
    EXPECT_TRUE(shown.contains(QChar::ReplacementCharacter));
    ClickLine(1);
    EXPECT_EQ(media.fileName, "/動画/\x93\xae\x89\xe6.avi");
    EXPECT_EQ(state.playList.CurrentIndex, 2);
}

TEST_F(FileListWindowTest, ADoubleClickPlaysItsLineOnce) {
    Open();
    const QRect line = List().visualRect(List().model()->index(4, 0));
    // As the window system delivers it: a click, then a press that is a double click.
    QWidget* viewport = List().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, line.center());
    QMouseEvent twice(QEvent::MouseButtonDblClick, line.center(),
                      viewport->mapToGlobal(line.center()), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The double-click event is sent between a full click and the release; the line must still
    // play only once.
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, line.center());
    EXPECT_EQ(media.fileNames, std::vector<std::string>{"/動画/clip5.avi"});
}

TEST_F(FileListWindowTest, ArrowKeysMoveTheHighlightOnlyAndTheSequencerMovesItBack) {
    Open();
    EXPECT_EQ(List().currentIndex().row(), 0);
    QTest::keyClick(&List(), Qt::Key_Down);
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_EQ(List().currentIndex().row(), 2);
    EXPECT_TRUE(media.fileNames.empty());
    // The playing entry's line is selected and brought into sight, however far away.
    state.playList.CurrentIndex = kCount;
    int16_t last = kCount;
    playback.sequencer().PlayEntry(last);
    EXPECT_EQ(List().currentIndex().row(), kCount - 1);
    EXPECT_TRUE(List().viewport()->rect().intersects(List().visualRect(List().currentIndex())));
}

TEST_F(FileListWindowTest, NeverSmallerThanItsListNeeds) {
    // Asked for 1 by 1 pixels, the window keeps at least the sizes Px gives for 150 and 350, and
    // the list neither goes negative nor overhangs the right edge.
    Open().resize(1, 1);
    EXPECT_GE(window_->width(), Px(150, window_));
    EXPECT_GE(window_->height(), Px(350, window_));
    EXPECT_GE(List().width(), 0);
    EXPECT_GE(List().height(), 0);
    EXPECT_LE(List().geometry().right(), window_->width());
}

TEST_F(FileListWindowTest, ClosingByTheUserKeepsThePlace) {
    Open().move(60, 45);
    ASSERT_TRUE(WaitFor([&] { return window_->frameGeometry().topLeft() == QPoint(60, 45); }));
    window_->close();
    // 60 by 45 pixels are stored as 900 by 675 twips, 15 twips to a pixel here. 5000 twips is
    // 333.3 pixels, kept as 333, which gives 4995.
    EXPECT_EQ(state.settings.FileListFormLeft, 900);
    EXPECT_EQ(state.settings.FileListFormTop, 675);
    EXPECT_EQ(state.settings.FileListFormWidth, 4995);  // the first 5000 twips, in whole pixels
    // Closing the window removes it from the registry.
    EXPECT_EQ(windows.Find(WindowId::FileListView), nullptr);
    controller.SelectLine(3);  // the sequencer selecting after the close changes nothing
}

}  // namespace
}  // namespace rondeka
