// A long play: TRANSITIONS hand-overs from one file to the next (1,000 unless given as the
// first argument) through the libmpv component and the play sequencer, with null outputs and
// without waiting for real time, over a repeating list of short clips. Built into the
// sanitizer tree as well, where test.sh runs a short one; there any report ends the process.
// Resident memory should settle once every code path has run: the figure is its growth from
// the 200th hand-over to the last, over an allowed 5 %, with the allocator's memory in one
// arena. mpv's own playlist must stay bounded too (the file playing and the one to follow):
// more than kMaxMpvPlaylist entries at any time ends the run as a failure.
//
// Prints: BENCH soak-growth ratio=<growth / 5%> goal=1.0

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/AppState.h"
#include "core/settings/SettingModes.h"
#include "playback/PlaybackController.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "support/BenchSupport.h"
#include "support/FakeUserInterface.h"
#include "support/TestMedia.h"

namespace {

using rondeka::bench::Fail;

constexpr int kClipCount = 7;
constexpr int kSettledAt = 200;
constexpr double kAllowedGrowth = 0.05;
// The file playing and the one appended to follow it.
constexpr int kMaxMpvPlaylist = 2;
constexpr double kGoal = 1.0;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int transitions = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (transitions <= kSettledAt && argc <= 1) Fail("too few transitions");
    // glibc gives a thread an arena of its own once others are busy, and mpv's decoder threads
    // come and go with every file: at some hand-over, early or late, a new arena adds a step of
    // about 11 MB that stays and never grows. One arena keeps that step out of the figure, so
    // that it measures what the program keeps rather than when the allocator spread out.
    mallopt(M_ARENA_MAX, 1);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    rondeka::AppState state;
    rondeka::ResetPlayList(state.playList);
    rondeka::PlayList& list = state.playList;
    // Two kinds of file, so that every hand-over also changes the decoder.
    list.entries.assign(kClipCount + 1, rondeka::PlayListEntry{});
    for (int i = 1; i <= kClipCount; ++i) {
        const QString source =
            QString::fromStdString(rondeka::test::MediaPath(i % 2 == 0 ? "clip.mpg" : "blip.avi"));
        const QString path = dir.filePath(QStringLiteral("clip%1").arg(i) + source.right(4));
        if (!QFile::copy(source, path)) Fail("cannot copy " + source.toStdString());
        list.entries[i].FullPath = QFile::encodeName(path).toStdString();
    }
    list.PlayListCount = list.PlayListBound = kClipCount;
    state.settings.repeat = rondeka::repeat_mode::kWholeList;  // the whole list, again and again

    rondeka::MpvOptions options;
    options.video = rondeka::MpvOptions::Video::kNull;
    options.audioOutput = "null";
    options.untimed = true;
    rondeka::MpvMediaComponent media(options);
    rondeka::test::FakeUserInterface ui;
    rondeka::PlaybackController controller(state, media, ui);
    controller.sequencer().SetPlayCount();
    list.CurrentIndex = 1;
    controller.sequencer().PlayEntry(list.CurrentIndex);

    // Every entry that starts sets the title: that is one hand-over.
    long settled = 0;
    int longestMpvPlaylist = 0;
    QElapsedTimer sinceLast;
    sinceLast.start();
    for (int done = 0; done < transitions;) {
        QTest::qWait(5);
        longestMpvPlaylist = std::max(longestMpvPlaylist, media.MpvPlaylistLength());
        if (longestMpvPlaylist > kMaxMpvPlaylist) {
            Fail("mpv's playlist grew to " + std::to_string(longestMpvPlaylist) +
                 " entries after " + std::to_string(done) + " hand-overs");
        }
        if (!ui.messages.empty()) Fail("a message: " + ui.messages.front().text);
        if (ui.titles.empty()) {
            if (sinceLast.elapsed() > 30000) Fail("stuck after " + std::to_string(done));
            continue;
        }
        done += static_cast<int>(ui.titles.size());
        ui.titles.clear();
        sinceLast.restart();
        if (settled == 0 && done >= kSettledAt) settled = ResidentKilobytes();
    }
    const long last = ResidentKilobytes();
    std::fprintf(stderr,
                 "bench_soak: %d transitions, resident %ld kB at %d, %ld kB at the end; mpv's "
                 "playlist held %d entries at most\n",
                 transitions, settled, kSettledAt, last, longestMpvPlaylist);
    if (settled > 0) {
        const double growth = static_cast<double>(last - settled) / static_cast<double>(settled);
        std::printf("BENCH soak-growth ratio=%.3f goal=%.1f\n", growth / kAllowedGrowth, kGoal);
    }
    return 0;
}
