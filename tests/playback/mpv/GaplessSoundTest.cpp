// The whole program on a folder of tones, heard through a PulseAudio server of the test's own:
// every file reaches the sound server whole, each follows the one before without silence where
// their formats match, and each sounds at its own rate and channels where they do not. Tones
// of different pitch tell the files apart in the recording of the server's null sink.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PulseNullSink.h"
#include "ToneFiles.h"
#include "ToneRecording.h"
#include "core/settings/SettingModes.h"
#include "support/MessageAnswerer.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "ui/app/Application.h"
#include "ui/main/MainWindow.h"

namespace rondeka::test {
namespace {

// What the check allows for: a period of the lowest tone at either end of a file.
constexpr double kToleratedLoss = 0.005;
constexpr double kToleratedGap = 0.003;
// A run in which the sound server ran dry says nothing of the player; it is run again.
constexpr int kAttempts = 3;

class GaplessSoundTest : public RunningProgramTest {
protected:
    // The tones of the folder, in the order of their names: one per file, with its format.
    struct Tone {
        double frequency;
        ToneFormat format;
    };

    // Writes the tones into a folder and has the program play it to its end (WAV files, in the
    // order of their names, the end told); answers what the sound server played, and checks
    // that every tone was heard in its place and whole.
    ToneSequence HearFolder(const std::vector<Tone>& tones) {
        const std::string folder = folder_.path() + "tones/";
        std::filesystem::create_directory(folder);
        std::vector<double> frequencies;
        for (size_t i = 0; i < tones.size(); ++i) {
            WriteToneWav(folder + std::to_string(i + 1) + ".wav", tones[i].frequency, kToneSeconds,
                         tones[i].format);
            frequencies.push_back(tones[i].frequency);
        }
        WriteBytes(settingsPath_, "[Rondeka]\r\nWAV=True\r\njyunjyo=" +
                                      std::to_string(play_order::kPathAscending) +
                                      "\r\nShowEndMsg=True\r\n");

        PulseNullSink sink;
        sink.UseInThisProcess();
        setenv("RONDEKA_AUDIO_OUTPUT", "pulse", 1);
        ToneSequence heard;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            sink.StartRecording();
            MessageAnswerer answerer;
            RunProgram(folder, [&](Application& app) {
                EXPECT_TRUE(WaitFor([&] { return !answerer.texts.empty(); }, 60000));
                // What the server and the recorder still held when the end was told.
                EXPECT_TRUE(WaitFor([&] { return TrailingSilence(sink.RecordingSoFar()) >= 0.2; }));
                app.Window()->close();
            });
            heard = AnalyseTones(sink.StopRecording(), frequencies);
            EXPECT_EQ(answerer.texts,
                      std::vector<std::string>{"全てのファイルの再生が終了しました"});
            if (heard.longestDropout == 0) break;
            std::printf("attempt %d: the sound server ran dry for %.1f ms\n", attempt,
                        heard.longestDropout * 1000);
        }

        EXPECT_EQ(heard.tones.size(), tones.size());
        for (size_t i = 0; i < heard.tones.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(heard.tones[i].tone, static_cast<int>(i)) << "a tone is missing";
            EXPECT_GE(heard.tones[i].heard, kToneSeconds - kToleratedLoss);
            std::printf("file %zu: %.4f s heard\n", i + 1, heard.tones[i].heard);
        }
        for (double gap : heard.gaps) std::printf("silence between files: %.2f ms\n", gap * 1000);
        return heard;
    }
};

TEST_F(GaplessSoundTest, AFolderIsHeardWholeFileAfterFileWithoutSilence) {
    std::vector<Tone> tones;
    for (int i = 0; i < 3; ++i) tones.push_back({ToneFrequencies()[i], {}});
    for (double gap : HearFolder(tones).gaps) EXPECT_LE(gap, kToleratedGap);
}

TEST_F(GaplessSoundTest, EachFileSoundsInItsOwnFormat) {
    // A tone each file's own format carries and the 8 kHz one before could not: played in the
    // first file's format, the second and the last would not be heard at all. Where the format
    // changes, mpv plays out the file before and reopens its output (bench_sound measures the
    // silence against the mpv player's).
    HearFolder({
        {441, {8000, 1}},    // a voice memo: 8 kHz mono
        {6300, {44100, 2}},  // 44.1 kHz stereo
        {1500, {48000, 2}},  // 48 kHz stereo
        {4410, {48000, 6}},  // 5.1
    });
}

}  // namespace
}  // namespace rondeka::test
