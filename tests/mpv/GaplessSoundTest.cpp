// The whole program on a folder of tones, heard through a PulseAudio server of the test's own:
// every file reaches the sound server whole, and each follows the one before without silence.
// Tones of different pitch tell the files apart in the recording of the server's null sink.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

constexpr int kFiles = 3;
// What the check allows for: a period of the lowest tone at either end of a file.
constexpr double kToleratedLoss = 0.005;
constexpr double kToleratedGap = 0.003;
// A run in which the sound server ran dry says nothing of the player; it is run again.
constexpr int kAttempts = 3;

class GaplessSoundTest : public RunningProgramTest {};

TEST_F(GaplessSoundTest, AFolderIsHeardWholeFileAfterFileWithoutSilence) {
    PulseNullSink sink;
    sink.UseInThisProcess();
    setenv("RONDEKA_AUDIO_OUTPUT", "pulse", 1);

    const std::string tones = folder_.path() + "tones/";
    std::filesystem::create_directory(tones);
    for (int i = 0; i < kFiles; ++i) {
        WriteToneWav(tones + std::to_string(i + 1) + ".wav", ToneFrequencies()[i]);
    }
    // WAV files, played in the order of their names, and the end told.
    WriteBytes(settingsPath_,
               "[Rondeka]\r\nWAV=True\r\njyunjyo=" + std::to_string(play_order::kPathAscending) +
                   "\r\nShowEndMsg=True\r\n");

    ToneSequence heard;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        sink.StartRecording();
        MessageAnswerer answerer;
        RunProgram(tones, [&](Application& app) {
            ASSERT_TRUE(WaitFor([&] { return !answerer.texts.empty(); }, 60000));
            QTest::qWait(300);  // what the recorder has not written yet
            app.Window()->close();
        });
        heard = AnalyseTones(sink.StopRecording(), ToneFrequencies());
        ASSERT_EQ(answerer.texts, std::vector<std::string>{"全てのファイルの再生が終了しました"});
        if (heard.longestDropout == 0) break;
        std::printf("attempt %d: the sound server ran dry for %.1f ms\n", attempt,
                    heard.longestDropout * 1000);
    }

    ASSERT_EQ(heard.tones.size(), static_cast<size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(heard.tones[i].tone, i);
        EXPECT_GE(heard.tones[i].heard, kToneSeconds - kToleratedLoss);
        std::printf("file %d: %.4f s heard\n", i + 1, heard.tones[i].heard);
    }
    for (double gap : heard.gaps) {
        EXPECT_LE(gap, kToleratedGap);
        std::printf("silence between files: %.2f ms\n", gap * 1000);
    }
}

}  // namespace
}  // namespace rondeka::test
