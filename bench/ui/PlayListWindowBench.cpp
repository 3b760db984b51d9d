// How long the play list window takes to open on a full play list (32,767 entries, with
// numbers, full paths and sizes shown) until its list is first painted, against a bare
// QListWidget filled with the same 32,767 lines and painted. Both run in this process, on the
// same display, alternately; the figure is the ratio of the medians.
//
// Prints: BENCH playlist-window ratio=<ours / bare QListWidget> goal=1.5

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "playlist/PlayList.h"
#include "support/BenchSupport.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"
#include "ui/playlist/FileListController.h"
#include "ui/playlist/FileListLines.h"
#include "ui/playlist/FileListWindow.h"
#include "ui/playlist/LineListBox.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"

namespace {

using rondeka::bench::Fail;
using rondeka::bench::Median;

using namespace rondeka;

constexpr int kEntries = kMaxPlayListCount;
constexpr int kRuns = 7;
constexpr double kGoal = 1.5;
constexpr double kWindowTwips = 5000;

// A full play list of files in nested folders with Japanese and Latin names and mixed sizes.
void FillPlayList(PlayList& list) {
    list.entries.assign(kEntries + 1, PlayListEntry{});
    for (int i = 1; i <= kEntries; ++i) {
        PlayListEntry& e = list.entries[static_cast<size_t>(i)];
        e.FullPath = "/home/user/動画/フォルダ" + std::to_string(i % 97) + "/season " +
                     std::to_string(i % 13) + "/クリップ_" + std::to_string(i) + "_final.avi";
        e.TrueFileSize = (static_cast<int64_t>(i) * 7919 * 1031) % (int64_t{3} << 30);
        e.FileSize = static_cast<int32_t>(std::min<int64_t>(e.TrueFileSize, INT32_MAX));
    }
    list.PlayListCount = kEntries;
    list.PlayListBound = kEntries;
    list.CurrentIndex = kEntries / 2;
}

// Counts paint events of the watched widget.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Lets events run until the watch has seen a paint; false after ten seconds.
bool WaitForPaint(const PaintWatch& watch) {
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted) {
        if (limit.elapsed() > 10000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppState state;
    FillPlayList(state.playList);
    state.settings.ShowRenbanAtFileList = true;
    state.settings.ShowFullPathFileNameAtFileList = true;
    state.settings.ShowFileSizeAtFileList = true;
    state.settings.FileListFormLeft = state.settings.FileListFormTop = 300;
    state.settings.FileListFormWidth = state.settings.FileListFormHeight = kWindowTwips;

    test::FakeMediaComponent media;
    test::FakeUserInterface ui;
    PlaybackController playback(state, media, ui);
    FileListController controller(state, ui, playback);
    WindowRegistry windows;

    // The bare list gets its lines ready made: only filling and painting are timed.
    QStringList lines;
    for (const std::string& line : FileListLines(state.playList, state.settings)) {
        lines.append(ToQt(line));
    }

    const auto timeOurs = [&] {
        QElapsedTimer timer;
        timer.start();
        auto* window = new FileListWindow(nullptr, controller, windows);
        windows.Add(WindowId::FileListView, window);
        PaintWatch watch;
        window->ListView()->viewport()->installEventFilter(&watch);
        window->show();
        if (!WaitForPaint(watch)) Fail("the play list window was never painted");
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (window->ListView()->model()->rowCount() != kEntries) Fail("lines are missing");
        window->ListView()->viewport()->removeEventFilter(&watch);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    };
    const auto timeBare = [&] {
        QElapsedTimer timer;
        timer.start();
        auto* list = new QListWidget;
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->addItems(lines);
        list->move(20, 20);
        list->resize(Px(kWindowTwips, list), Px(kWindowTwips, list));
        PaintWatch watch;
        list->viewport()->installEventFilter(&watch);
        list->show();
        if (!WaitForPaint(watch)) Fail("the bare list was never painted");
        const double seconds = timer.nsecsElapsed() / 1e9;
        list->viewport()->removeEventFilter(&watch);
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    };

    // A first run of each warms the fonts and the caches.
    timeOurs();
    timeBare();
    std::vector<double> ours, bare;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(timeOurs());
        bare.push_back(timeBare());
    }
    const double oursMedian = Median(ours), bareMedian = Median(bare);
    std::printf("# %d entries: play list window %.3f s, bare QListWidget %.3f s\n", kEntries,
                oursMedian, bareMedian);
    std::printf("BENCH playlist-window ratio=%.3f goal=%.1f\n", oursMedian / bareMedian, kGoal);
    return 0;
}
