// How much time the player adds between files: a play list of 200 clips of 0.2 s played to its
// end through the media component and the play sequencer, against libmpv playing the same files
// as its own playlist. Both use the null outputs without waiting for real time, so the figure
// is the cost of opening files and moving from one to the next.
//
// Prints: BENCH transition ratio=<ours / plain libmpv> goal=1.2

#include <mpv/client.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "support/BenchSupport.h"
#include "support/PlayListToEnd.h"
#include "support/TestMedia.h"

namespace {

using rondeka::bench::Fail;

constexpr int kClipCount = 200;
constexpr double kGoal = 1.2;
constexpr int kTimeoutMs = 10 * 60 * 1000;

// The same clip under 200 names: the benchmark needs no encoder at run time.
std::vector<std::string> MakeClips(const QTemporaryDir& dir) {
    const QString source = QString::fromStdString(rondeka::test::MediaPath("blip.avi"));
    std::vector<std::string> paths;
    for (int i = 1; i <= kClipCount; ++i) {
        const QString path = dir.filePath(QStringLiteral("clip%1.avi").arg(i, 3, 10, QChar('0')));
        if (!QFile::copy(source, path)) Fail("cannot copy " + source.toStdString());
        paths.push_back(QFile::encodeName(path).toStdString());
    }
    return paths;
}

// libmpv on its own: the files as its playlist, waited for on this thread.
double PlainLibmpvSeconds(const std::vector<std::string>& paths) {
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    if (mpv == nullptr) Fail("mpv_create failed");
    const char* options[][2] = {
        {"vo", "null"},
        {"ao", "null"},
        {"untimed", "yes"},
        {"ao-null-untimed", "yes"},
        {"keep-open", "no"},
        {"idle", "yes"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"audio-fallback-to-null", "yes"},
    };
    for (const auto& option : options) {
        if (mpv_set_option_string(mpv, option[0], option[1]) < 0) {
            Fail(std::string("libmpv refused ") + option[0]);
        }
    }
    if (mpv_initialize(mpv) < 0) Fail("mpv_initialize failed");

    QElapsedTimer clock;
    clock.start();
    for (const std::string& path : paths) {
        const char* command[] = {"loadfile", path.c_str(), "append-play", nullptr};
        if (mpv_command(mpv, command) < 0) Fail("loadfile failed");
    }
    int ended = 0;
    while (ended < kClipCount) {
        const mpv_event* event = mpv_wait_event(mpv, 10.0);
        if (event->event_id == MPV_EVENT_NONE) Fail("plain libmpv stalled");
        if (event->event_id != MPV_EVENT_END_FILE) continue;
        const auto* end = static_cast<const mpv_event_end_file*>(event->data);
        if (end->reason == MPV_END_FILE_REASON_ERROR) Fail("plain libmpv could not play a clip");
        ++ended;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    mpv_terminate_destroy(mpv);
    return seconds;
}

double OursSeconds(const std::vector<std::string>& paths) {
    rondeka::MpvOptions options;
    options.video = rondeka::MpvOptions::Video::kNull;
    options.audioOutput = "null";
    options.untimed = true;
    return rondeka::bench::PlayListToItsEnd(paths, options, kTimeoutMs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) Fail("no temporary folder");
    const std::vector<std::string> paths = MakeClips(dir);

    const double plain = PlainLibmpvSeconds(paths);
    const double ours = OursSeconds(paths);
    std::printf("# %d clips: plain libmpv %.3f s, Rondeka %.3f s\n", kClipCount, plain, ours);
    std::printf("BENCH transition ratio=%.3f goal=%.1f\n", ours / plain, kGoal);
    return 0;
}
