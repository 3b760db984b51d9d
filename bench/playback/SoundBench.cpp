// What of a folder's sound reaches the sound server: ten 2-second tones, WAV and MP3 files by
// turns, played to their end through the media component and the play sequencer into a
// PulseAudio server of the benchmark's own, whose null sink's monitor is recorded. Each file
// has a pitch of its own, which tells them apart in the recording.
//
// A run in which the sound server ran dry (a silence inside one tone: the machine was too busy
// to feed it) says nothing of the player, and is run again, up to three times.
//
// Prints: BENCH sound-lost ratio=<most sound missing from one file / 10 ms> goal=1.0
//         BENCH sound-gap ratio=<longest silence between two files / 5 ms> goal=1.0

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "PulseNullSink.h"
#include "ToneFiles.h"
#include "ToneRecording.h"
#include "support/BenchSupport.h"
#include "support/PlayListToEnd.h"

namespace {

using rondeka::bench::Fail;
using namespace rondeka::test;

constexpr double kLostUnit = 0.010;
constexpr double kGapUnit = 0.005;
constexpr double kGoal = 1.0;
constexpr int kAttempts = 3;
constexpr int kTimeoutMs = 2 * 60 * 1000;
// What the server and the recorder still hold when the component tells the end.
constexpr int kLingerMs = 500;

// The ten tones in the order of their names: WAV files, and MP3 files made from them.
std::vector<std::string> MakeFolder(const QTemporaryDir& dir) {
    std::vector<std::string> paths;
    const std::vector<double>& frequencies = ToneFrequencies();
    for (size_t i = 0; i < frequencies.size(); ++i) {
        const std::string stem =
            dir.filePath(QString::number(i + 1).rightJustified(2, '0')).toStdString();
        WriteToneWav(stem + ".wav", frequencies[i]);
        if (i % 2 == 0) {
            paths.push_back(stem + ".wav");
        } else {
            ConvertToMp3(stem + ".wav", stem + ".mp3");
            paths.push_back(stem + ".mp3");
        }
    }
    return paths;
}

ToneSequence Listen(PulseNullSink& sink, const std::vector<std::string>& paths) {
    rondeka::MpvOptions options;
    options.video = rondeka::MpvOptions::Video::kNull;
    options.audioOutput = "pulse";
    sink.StartRecording();
    rondeka::bench::PlayListToItsEnd(paths, options, kTimeoutMs, kLingerMs);
    return AnalyseTones(sink.StopRecording(), ToneFrequencies());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) Fail("no temporary folder");
    try {
        const std::vector<std::string> paths = MakeFolder(dir);
        PulseNullSink sink;
        sink.UseInThisProcess();

        ToneSequence heard;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            heard = Listen(sink, paths);
            if (heard.longestDropout == 0) break;
            std::printf("# run %d: the sound server ran dry for %.1f ms\n", attempt,
                        heard.longestDropout * 1000);
        }
        if (heard.tones.size() != paths.size()) {
            Fail("heard " + std::to_string(heard.tones.size()) + " tones of " +
                 std::to_string(paths.size()));
        }
        double lost = 0;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (heard.tones[i].tone != static_cast<int>(i)) Fail("the tones came out of order");
            lost = std::max(lost, kToneSeconds - heard.tones[i].heard);
            std::printf("# %s: %.1f ms missing, %.1f ms dropout, from %.4f s to %.4f s\n",
                        paths[i].substr(paths[i].rfind('/') + 1).c_str(),
                        std::max(0.0, kToneSeconds - heard.tones[i].heard) * 1000,
                        heard.tones[i].dropout * 1000, heard.tones[i].start, heard.tones[i].end);
        }
        const double gap =
            heard.gaps.empty() ? 0 : *std::max_element(heard.gaps.begin(), heard.gaps.end());
        std::printf(
            "# most sound missing from one file %.1f ms, longest silence between files "
            "%.1f ms\n",
            lost * 1000, gap * 1000);
        std::printf("BENCH sound-lost ratio=%.3f goal=%.1f\n", lost / kLostUnit, kGoal);
        std::printf("BENCH sound-gap ratio=%.3f goal=%.1f\n", gap / kGapUnit, kGoal);
    } catch (const std::exception& failure) {
        Fail(failure.what());
    }
    return 0;
}
