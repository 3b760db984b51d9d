// What of a folder's sound reaches the sound server: ten 2-second tones, WAV and MP3 files by
// turns, played to their end through the media component and the play sequencer into a
// PulseAudio server of the benchmark's own, whose null sink's monitor is recorded. Each file
// has a pitch of its own, which tells them apart in the recording.
//
// Then a folder of four files in four formats (8 kHz mono, 44.1 kHz stereo, 48 kHz stereo, 5.1),
// where each file follows one of another format, so that the sound output is reopened between
// every two: played by the program, and by the mpv player with the same outputs, by turns,
// three times each. The figure is the median of each run's longest silence between two files.
//
// A run in which the sound server ran dry (a silence inside one tone: the machine was too busy
// to feed it) says nothing of the player, and is run again, up to three times.
//
// Prints: BENCH sound-lost ratio=<most sound missing from one file / 10 ms> goal=1.0
//         BENCH sound-gap ratio=<longest silence between two files / 5 ms> goal=1.0
//         BENCH sound-mixed ratio=<longest silence between formats / the mpv player's> goal=1.0

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <thread>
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
constexpr int kMixedRuns = 3;

// The mixed folder: a tone each format carries, and no format like the one before.
struct MixedTone {
    double frequency;
    ToneFormat format;
};
const std::vector<MixedTone> kMixedTones = {
    {441, {8000, 1}},
    {6300, {44100, 2}},
    {1500, {48000, 2}},
    {4410, {48000, 6}},
};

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

std::vector<std::string> MakeMixedFolder(const QTemporaryDir& dir) {
    QDir(dir.path()).mkdir(QStringLiteral("mixed"));
    std::vector<std::string> paths;
    for (size_t i = 0; i < kMixedTones.size(); ++i) {
        paths.push_back(dir.filePath(QStringLiteral("mixed/%1.wav").arg(i + 1)).toStdString());
        WriteToneWav(paths.back(), kMixedTones[i].frequency, kToneSeconds, kMixedTones[i].format);
    }
    return paths;
}

std::vector<double> MixedFrequencies() {
    std::vector<double> frequencies;
    for (const MixedTone& tone : kMixedTones) frequencies.push_back(tone.frequency);
    return frequencies;
}

// Records what play() sends to the sound server, and tells its tones apart; again where the
// server ran dry.
ToneSequence Listen(PulseNullSink& sink, const std::vector<double>& frequencies,
                    const std::function<void()>& play) {
    ToneSequence heard;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        sink.StartRecording();
        play();
        heard = AnalyseTones(sink.StopRecording(), frequencies);
        if (heard.longestDropout == 0) break;
        std::printf("# run %d: the sound server ran dry for %.1f ms\n", attempt,
                    heard.longestDropout * 1000);
    }
    return heard;
}

void PlayThroughTheProgram(const std::vector<std::string>& paths) {
    rondeka::MpvOptions options;
    options.video = rondeka::MpvOptions::Video::kNull;
    options.audioOutput = "pulse";
    rondeka::bench::PlayListToItsEnd(paths, options, kTimeoutMs, kLingerMs);
}

// The mpv player as a user starts it, with the program's outputs.
void PlayThroughThePlayer(PulseNullSink& sink, const std::vector<std::string>& paths) {
    std::string command = "mpv --no-config --really-quiet --vo=null --ao=pulse --";
    for (const std::string& path : paths) command += " '" + path + "'";
    if (std::system(command.c_str()) != 0) Fail("the mpv player failed: " + command);
    // What the server and the recorder still hold: the recording ends in silence.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TrailingSilence(sink.RecordingSoFar()) < kLingerMs / 1000.0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

double LongestGap(const ToneSequence& heard, size_t files, const char* who) {
    if (heard.tones.size() != files) {
        Fail(std::string(who) + ": heard " + std::to_string(heard.tones.size()) + " tones of " +
             std::to_string(files));
    }
    return heard.gaps.empty() ? 0 : *std::max_element(heard.gaps.begin(), heard.gaps.end());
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

        const ToneSequence heard =
            Listen(sink, ToneFrequencies(), [&] { PlayThroughTheProgram(paths); });
        const double gap = LongestGap(heard, paths.size(), "the program");
        double lost = 0;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (heard.tones[i].tone != static_cast<int>(i)) Fail("the tones came out of order");
            lost = std::max(lost, kToneSeconds - heard.tones[i].heard);
            std::printf("# %s: %.1f ms missing, %.1f ms dropout, from %.4f s to %.4f s\n",
                        paths[i].substr(paths[i].rfind('/') + 1).c_str(),
                        std::max(0.0, kToneSeconds - heard.tones[i].heard) * 1000,
                        heard.tones[i].dropout * 1000, heard.tones[i].start, heard.tones[i].end);
        }
        std::printf(
            "# most sound missing from one file %.1f ms, longest silence between files "
            "%.1f ms\n",
            lost * 1000, gap * 1000);
        std::printf("BENCH sound-lost ratio=%.3f goal=%.1f\n", lost / kLostUnit, kGoal);
        std::printf("BENCH sound-gap ratio=%.3f goal=%.1f\n", gap / kGapUnit, kGoal);

        const std::vector<std::string> mixed = MakeMixedFolder(dir);
        std::vector<double> ours, players;
        for (int run = 0; run < kMixedRuns; ++run) {
            ours.push_back(
                LongestGap(Listen(sink, MixedFrequencies(), [&] { PlayThroughTheProgram(mixed); }),
                           mixed.size(), "the program"));
            players.push_back(LongestGap(
                Listen(sink, MixedFrequencies(), [&] { PlayThroughThePlayer(sink, mixed); }),
                mixed.size(), "the mpv player"));
            std::printf(
                "# mixed formats, run %d: longest silence %.1f ms, the mpv player's %.1f ms\n",
                run + 1, ours.back() * 1000, players.back() * 1000);
        }
        const double player = rondeka::bench::Median(players);
        if (player <= 0) Fail("the mpv player left no silence between formats to compare with");
        std::printf("BENCH sound-mixed ratio=%.3f goal=%.1f\n",
                    rondeka::bench::Median(ours) / player, kGoal);
    } catch (const std::exception& failure) {
        Fail(failure.what());
    }
    return 0;
}
