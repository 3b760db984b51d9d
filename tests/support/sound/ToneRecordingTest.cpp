// The analysis that the sound checks rest on, on recordings made here: whole tones one after
// another, a tone cut off and followed after a silence, and a tone the server broke off.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ToneFiles.h"
#include "ToneRecording.h"

namespace rondeka::test {
namespace {

class Recorder {
public:
    // A tone from phase 0, for the given number of samples.
    Recorder& Tone(double frequency, int samples) {
        for (int i = 0; i < samples; ++i) {
            const double value = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / kToneRate);
            recording.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
        }
        return *this;
    }
    Recorder& Silence(int samples) {
        recording.samples.insert(recording.samples.end(), samples, 0);
        return *this;
    }
    Recording recording{kToneRate, {}};
};

constexpr double kA = 441;  // 100 samples per period
constexpr double kB = 490;  // 90
const std::vector<double> kTones = {kA, kB};

double Seconds(int samples) { return samples / double(kToneRate); }

TEST(ToneRecordingTest, WholeTonesOneAfterAnotherAreHeardWholeWithoutAGap) {
    Recorder r;
    r.Silence(1000).Tone(kA, 22000).Tone(kB, 22050).Silence(1000);
    const ToneSequence heard = AnalyseTones(r.recording, kTones);
    ASSERT_EQ(heard.tones.size(), 2u);
    EXPECT_EQ(heard.tones[0].tone, 0);
    EXPECT_EQ(heard.tones[1].tone, 1);
    EXPECT_NEAR(heard.tones[0].heard, Seconds(22000), 1e-9);
    EXPECT_NEAR(heard.tones[1].heard, Seconds(22050), 1e-9);
    ASSERT_EQ(heard.gaps.size(), 1u);
    EXPECT_NEAR(heard.gaps[0], 0, 1e-9);
    EXPECT_EQ(heard.longestDropout, 0);
}

TEST(ToneRecordingTest, ACutOffToneLosesItsBrokenPeriodAndTheSilenceCounts) {
    // 132 periods of A and half of one more, then 20 ms of silence before B.
    Recorder r;
    r.Silence(1000).Tone(kA, 13200 + 50).Silence(882).Tone(kB, 22050);
    const ToneSequence heard = AnalyseTones(r.recording, kTones);
    ASSERT_EQ(heard.tones.size(), 2u);
    EXPECT_NEAR(heard.tones[0].heard, Seconds(13200), 1e-9);
    ASSERT_EQ(heard.gaps.size(), 1u);
    EXPECT_NEAR(heard.gaps[0], Seconds(50 + 882), 1e-4);
}

TEST(ToneRecordingTest, ASilenceInsideOneToneIsADropoutNotAGap) {
    Recorder r;
    r.Tone(kA, 8800).Silence(1323).Tone(kA, 8800).Tone(kB, 9000);
    const ToneSequence heard = AnalyseTones(r.recording, kTones);
    ASSERT_EQ(heard.tones.size(), 2u);
    EXPECT_NEAR(heard.tones[0].heard, Seconds(17600), 1e-9);
    EXPECT_NEAR(heard.longestDropout, Seconds(1323), 1e-4);
    ASSERT_EQ(heard.gaps.size(), 1u);
    EXPECT_NEAR(heard.gaps[0], 0, 1e-9);
}

}  // namespace
}  // namespace rondeka::test
