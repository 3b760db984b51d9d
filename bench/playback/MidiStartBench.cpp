// How long a MIDI file takes to open against a sound file of the same length: from setting
// the file name to OpenComplete, for a three-minute MIDI song and a three-minute WAV file,
// through the media component with null outputs, made as the program makes it where MIDI files
// are playable. The files take turns; each figure is the median of its turns, and the very
// first MIDI open (the first to need the SoundFont) is one of them.
//
// Prints: BENCH midi-start ratio=<MIDI / WAV> goal=1.3
//         BENCH midi-first ratio=<the first MIDI open / WAV> goal=3.0

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "playback/mpv/MpvMediaComponent.h"
#include "support/BenchSupport.h"
#include "support/MidiFileBuilder.h"

namespace {

using rondeka::bench::Fail;
using rondeka::bench::Median;

constexpr int kSeconds = 180;
// Each open takes only milliseconds: many turns keep the medians steady.
constexpr int kTurns = 31;
constexpr double kGoal = 1.3;
constexpr double kFirstGoal = 3.0;
constexpr int kTimeoutMs = 60 * 1000;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) Fail("cannot write " + path);
}

// Three minutes of a 440 Hz tone, 16-bit stereo at 44.1 kHz: the sound a MIDI file becomes.
std::string WavOfSeconds(int seconds) {
    const std::uint32_t frames = 44100u * seconds;
    std::string data;
    data.reserve(frames * 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 44100));
        for (int channel = 0; channel < 2; ++channel) {
            data += static_cast<char>(sample & 0xFF);
            data += static_cast<char>((sample >> 8) & 0xFF);
        }
    }
    using rondeka::test::LittleEndian32;
    const auto le16 = [](int value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    };
    return "RIFF" + LittleEndian32(36 + data.size()) + "WAVE" + "fmt " + LittleEndian32(16) +
           le16(1) + le16(2) + LittleEndian32(44100) + LittleEndian32(44100 * 4) + le16(4) +
           le16(16) + "data" + LittleEndian32(data.size()) + data;
}

class OpenWatcher : public rondeka::MediaEvents {
public:
    QEventLoop* loop = nullptr;
    void StateChange(int, int) override {}
    void OpenComplete() override {
        if (loop != nullptr) loop->quit();
    }
    void Error(int, const std::string& description) override {
        Fail("the component could not open a file: " + description);
    }
    void KeyDown(int, int) override {}
};

double SecondsToOpen(rondeka::MpvMediaComponent& media, OpenWatcher& watcher,
                     const std::string& path) {
    QEventLoop loop;
    watcher.loop = &loop;
    QTimer::singleShot(kTimeoutMs, [] { Fail("a file did not open"); });
    QElapsedTimer clock;
    clock.start();
    media.SetFileName(path);
    loop.exec();
    watcher.loop = nullptr;
    return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) Fail("no temporary folder");
    const std::string midi = dir.filePath("song.mid").toStdString();
    const std::string wav = dir.filePath("song.wav").toStdString();
    WriteFile(midi, rondeka::test::MidiSongOfSeconds(kSeconds));
    WriteFile(wav, WavOfSeconds(kSeconds));

    rondeka::MpvOptions options;
    options.video = rondeka::MpvOptions::Video::kNull;
    options.audioOutput = "null";
    options.prepareMidi = true;
    rondeka::MpvMediaComponent media(options);
    OpenWatcher watcher;
    const rondeka::MediaSubscription watching = media.Subscribe(watcher);
    // mpv's own first start (its audio output, decoders) is not what is measured.
    SecondsToOpen(media, watcher, wav);

    std::vector<double> midiTimes;
    std::vector<double> wavTimes;
    for (int turn = 0; turn < kTurns; ++turn) {
        midiTimes.push_back(SecondsToOpen(media, watcher, midi));
        wavTimes.push_back(SecondsToOpen(media, watcher, wav));
    }
    const double midiMedian = Median(midiTimes);
    const double wavMedian = Median(wavTimes);
    std::printf("# %d s files, median of %d opens: MIDI %.1f ms (first %.1f ms), WAV %.1f ms\n",
                kSeconds, kTurns, midiMedian * 1e3, midiTimes.front() * 1e3, wavMedian * 1e3);
    std::printf("BENCH midi-start ratio=%.3f goal=%.1f\n", midiMedian / wavMedian, kGoal);
    std::printf("BENCH midi-first ratio=%.3f goal=%.1f\n", midiTimes.front() / wavMedian,
                kFirstGoal);
    return 0;
}
