// MIDI files through the libmpv component behave like every other file: loading then loaded,
// no picture, their length known at once, pause and run, seeks of a second, the play count,
// the end, and an error for a broken file.

#include <gtest/gtest.h>

#include <cmath>

#include "MpvTestSupport.h"
#include "support/MidiFileBuilder.h"
#include "support/TempFolder.h"

namespace rondeka::test {
namespace {

class MidiPlaybackTest : public MpvComponentTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteBytes(folder.path() + name, bytes);
        return folder.path() + name;
    }

    TempFolder folder;
};

TEST_F(MidiPlaybackTest, AMidiFilePlaysLikeAnyOtherFile) {
    // A name that is not UTF-8, with characters a URL or command parser would take apart.
    const std::string path = Write("song \xE9 %41 ?x#y.mid", MidiSongOfSeconds(4));
    OpenPath(path);
    EXPECT_EQ(sink.opened[0].ready, ready_state::kComplete);
    EXPECT_EQ(sink.opened[0].width, 0);
    EXPECT_EQ(sink.opened[0].height, 0);
    EXPECT_EQ(media->PictureWidth(), 0);
    EXPECT_NEAR(media->Duration(), 4.0, 0.001);
    EXPECT_EQ(media->FileName(), path);
    ASSERT_TRUE(WaitFor([&] { return sink.SawState(media_state::kRunning); }));
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.3; }));

    // Paused, the position holds; run, it moves on. (For any file without picture, mpv's
    // position lags by what the audio output holds, a few milliseconds after a pause and up
    // to its buffer of 0.2 s after a seek; a WAV file shows the same.)
    media->Pause();
    ASSERT_TRUE(WaitFor([&] { return sink.changes.back().newState == media_state::kPaused; }));
    const double held = media->Position();
    EXPECT_TRUE(StaysTrue([&] { return std::abs(media->Position() - held) <= 0.05; }))
        << "moved from " << held << " to " << media->Position();

    // Seeks of a second either way land where they aim.
    media->SetPosition(3.0);
    media->SetPosition(media->Position() - 1.0);
    EXPECT_EQ(media->Position(), 2.0);
    EXPECT_TRUE(StaysTrue([&] { return std::abs(media->Position() - 2.0) <= 0.25; }))
        << media->Position();
    media->SetPosition(3.0);
    EXPECT_TRUE(StaysTrue([&] { return std::abs(media->Position() - 3.0) <= 0.25; }))
        << media->Position();

    media->Run();
    ASSERT_TRUE(WaitFor([&] { return sink.changes.back().newState == media_state::kRunning; }));
    EXPECT_TRUE(WaitFor([&] { return media->Position() > 3.2; }));
    // And the end, as for any file: stopped, still loaded.
    ASSERT_TRUE(WaitFor([&] { return sink.Ends() == 1; }));
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
    EXPECT_EQ(media->ReadyState(), ready_state::kComplete);
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(MidiPlaybackTest, ThePlayCountRepeatsAMidiFile) {
    media->SetPlayCount(2);
    Open("formats/format.rmi");
    int plays = 1;
    double last = 0;
    ASSERT_TRUE(WaitFor([&] {
        const double position = media->Position();
        if (position < last - 0.3) ++plays;
        last = position;
        return sink.Ends() > 0;
    }));
    EXPECT_EQ(plays, 2);
}

TEST_F(MidiPlaybackTest, ABrokenMidiFileRaisesErrorWithItsReason) {
    // Cut inside its header: nothing of it can be read. (A song cut among its notes plays the
    // notes before the cut.)
    const std::string song = MidiSongOfSeconds(2);
    media->SetFileName(Write("cut.mid", song.substr(0, 10)));
    ASSERT_TRUE(WaitFor([&] { return !sink.errors.empty(); }));
    EXPECT_EQ(sink.errorStates[0].ready, ready_state::kLoading);
    EXPECT_NE(sink.errors[0].second.find("cut short"), std::string::npos) << sink.errors[0].second;
    EXPECT_TRUE(sink.opened.empty());

    // Text under a MIDI name fails too, and the next file plays as usual.
    sink.errors.clear();
    media->SetFileName(Write("text.rmi", "This is not a MIDI file."));
    ASSERT_TRUE(WaitFor([&] { return !sink.errors.empty(); }));
    sink.errors.clear();
    Open("formats/format.mid");
    EXPECT_NEAR(media->Duration(), 1.0, 0.001);
}

}  // namespace
}  // namespace rondeka::test
