// The end of a file as it is heard, through a PulseAudio server of the test's own. mpv has
// decoded a file to its end about 0.4 s before its sound has played out: a pause in that time
// keeps the file paused where it is heard, and once it runs again the rest is heard and only
// then does the file end.

#include <gtest/gtest.h>

#include <QSlider>
#include <cmath>
#include <cstdio>
#include <string>

#include "MpvTestSupport.h"
#include "PulseNullSink.h"
#include "ToneFiles.h"
#include "ToneRecording.h"
#include "support/TempFolder.h"

namespace rondeka::test {
namespace {

constexpr double kSeconds = 4.0;
constexpr double kPauseFrom = 3.72;
// A run in which the machine was too slow to pause before the end, or the sound server ran
// dry, says nothing of the player; it is run again.
constexpr int kAttempts = 3;

TEST(PlayOutSoundTest, APauseInTheLastMomentsKeepsTheFileThereAndItsEndIsHeard) {
    PulseNullSink server;
    server.UseInThisProcess();
    TempFolder folder;
    const std::string path = folder.path() + "tone.wav";
    WriteToneWav(path, ToneFrequencies()[0], kSeconds);
    MpvOptions options;
    options.video = MpvOptions::Video::kNull;
    options.audioOutput = "pulse";

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        MpvMediaComponent media(options);
        media.SetPositionBar(true);
        RecordingSink events(media);
        server.StartRecording();
        media.SetFileName(path);
        ASSERT_TRUE(WaitFor([&] { return media.Position() >= kPauseFrom || events.Ends() > 0; }));
        media.Pause();
        const double held = media.Position();
        if (events.Ends() > 0 || held >= kSeconds) {
            server.StopRecording();
            std::printf("attempt %d: the end came before the pause\n", attempt);
            continue;
        }
        std::printf("paused at %.3f s\n", held);

        // Paused where it is heard, not ended; its state is told as a pause.
        const auto pausedThere = [&] {
            return media.CurrentState() == media_state::kPaused &&
                   std::abs(media.Position() - held) < 0.05 && events.Ends() == 0;
        };
        EXPECT_TRUE(StaysTrue(pausedThere))
            << "state " << media.CurrentState() << " at " << media.Position();
        ASSERT_FALSE(events.changes.empty());
        EXPECT_EQ(events.changes.back().newState, media_state::kPaused);
        // The position bar (tenths of a second) shows what is heard, not the decoded end.
        EXPECT_EQ(media.PositionBarWidget()->value(), std::lround(held * 10));

        // Run: its end plays out, and the file ends at its end, as any file does.
        media.Run();
        ASSERT_TRUE(WaitFor([&] { return events.Ends() == 1; }));
        EXPECT_NEAR(media.Position(), kSeconds, 0.001);
        EXPECT_NEAR(media.Duration(), kSeconds, 0.001);
        ASSERT_TRUE(WaitFor([&] { return TrailingSilence(server.RecordingSoFar()) >= 0.2; }));
        const ToneSequence heard = AnalyseTones(server.StopRecording(), {ToneFrequencies()[0]});

        // One tone, whole, broken by the pause.
        ASSERT_EQ(heard.tones.size(), 1u);
        std::printf("heard %.4f s of %.1f, silent for %.3f s inside\n", heard.tones[0].heard,
                    kSeconds, heard.tones[0].dropout);
        EXPECT_GE(heard.tones[0].heard, kSeconds - 0.005);
        EXPECT_GE(heard.tones[0].dropout, QuietMilliseconds() / 1000.0);
        return;
    }
    FAIL() << "the end came before the pause in every run";
}

}  // namespace
}  // namespace rondeka::test
