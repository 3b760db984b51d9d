// The pool of synthesisers: what its own thread prepares and silences ahead is handed out
// once, to one song at a time, whichever threads ask; and a SoundFont that cannot be loaded
// ahead is reported by the song that needs it.

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "playback/midi/SoundFont.h"
#include "playback/midi/Synthesizer.h"

namespace rondeka::midi {
namespace {

class SynthesizerPoolTest : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> found = FindSoundFont(DefaultSoundFontCandidates());
        if (!found) GTEST_SKIP() << "no General MIDI SoundFont installed";
        soundFont = *found;
    }

    // Sends a loud chord and renders a little of it, as a song would.
    static void Play(Synthesizer& synth) {
        fluid_synth_t* fluid = synth.ForSending();
        for (int key : {48, 52, 55, 60}) fluid_synth_noteon(fluid, 0, key, 127);
        std::vector<float> out(2 * 1024);
        synth.Write(out.data(), 1024);
    }

    std::string soundFont;
};

TEST_F(SynthesizerPoolTest, ASynthesizerGivenBackIsTakenSilentAndOnlyOnce) {
    SynthesizerPool pool;
    pool.Prepare(soundFont);
    std::unique_ptr<Synthesizer> first = pool.Take(soundFont);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Silent());
    Play(*first);
    EXPECT_FALSE(first->Silent());
    Synthesizer* const played = first.get();
    pool.Give(std::move(first));

    std::unique_ptr<Synthesizer> again = pool.Take(soundFont);
    EXPECT_EQ(again.get(), played);
    EXPECT_TRUE(again->Silent());
    std::unique_ptr<Synthesizer> other = pool.Take(soundFont);
    EXPECT_NE(other.get(), played);
}

TEST_F(SynthesizerPoolTest, SongsOnManyThreadsNeverShareASynthesizer) {
    SynthesizerPool pool;
    std::mutex mutex;
    std::set<const Synthesizer*> inUse;
    std::atomic<int> shared{0};
    std::vector<std::thread> songs;
    for (int t = 0; t < 4; ++t) {
        songs.emplace_back([&] {
            for (int song = 0; song < 5; ++song) {
                pool.Prepare(soundFont);
                std::unique_ptr<Synthesizer> synth = pool.Take(soundFont);
                {
                    const std::lock_guard lock(mutex);
                    if (!inUse.insert(synth.get()).second) ++shared;
                }
                Play(*synth);
                {
                    const std::lock_guard lock(mutex);
                    inUse.erase(synth.get());
                }
                pool.Give(std::move(synth));
            }
        });
    }
    for (std::thread& song : songs) song.join();
    EXPECT_EQ(shared, 0);
}

TEST_F(SynthesizerPoolTest, ASoundFontThatCannotLoadAheadFailsTheSongThatNeedsIt) {
    SynthesizerPool pool;
    const std::string missing = "/nonexistent/none.sf2";
    pool.Prepare(missing);
    EXPECT_THROW(pool.Take(missing), std::runtime_error);
    // The pool goes on working.
    pool.Prepare(soundFont);
    EXPECT_NE(pool.Take(soundFont), nullptr);
}

}  // namespace
}  // namespace rondeka::midi
