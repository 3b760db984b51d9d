// A MIDI song served as WAV bytes: the header, sound where the notes are, silence where they
// are not, reads of any size and at any place, and the reasons a file does not open.

#include <gtest/gtest.h>

#include <cstring>

#include "MidiTestSongs.h"
#include "playback/midi/MidiWavStream.h"
#include "playback/midi/SoundFont.h"
#include "playback/midi/Synthesizer.h"
#include "support/MidiFileBuilder.h"
#include "support/TempFolder.h"

namespace rondeka::midi {
namespace {

using test::MidiFile;
using test::MidiTrackBuilder;

constexpr std::int64_t kFramesPerTick = kSampleRate / 192;  // 96 ticks a quarter, 120 a minute

class MidiWavStreamTest : public testing::Test {
protected:
    void SetUp() override {
        if (!FindSoundFont(DefaultSoundFontCandidates())) {
            GTEST_SKIP() << "no General MIDI SoundFont installed (scripts/setup.sh installs one)";
        }
    }

    std::unique_ptr<MidiWavStream> Open(const std::string& bytes) {
        const std::string path = folder.path() + "song.mid";
        test::WriteBytes(path, bytes);
        return OpenMidiWavStream(path, DefaultSoundFontCandidates());
    }

    // The samples of frames [from, from + count), read through the stream.
    static std::vector<std::int16_t> ReadFrames(MidiWavStream& stream, std::int64_t from,
                                                std::int64_t count) {
        std::vector<std::int16_t> samples(2 * count);
        auto* out = reinterpret_cast<char*>(samples.data());
        std::int64_t want = count * kBytesPerFrame;
        stream.Seek(kWavHeaderSize + from * kBytesPerFrame);
        while (want > 0) {
            const std::int64_t got = stream.Read(out, want);
            if (got <= 0) break;
            out += got;
            want -= got;
        }
        EXPECT_EQ(want, 0);
        return samples;
    }
    static int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0,
                    std::size_t to = SIZE_MAX) {
        int peak = 0;
        for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        return peak;
    }

    static std::vector<std::int16_t> SamplesOf(const std::vector<char>& wav) {
        std::vector<std::int16_t> samples((wav.size() - kWavHeaderSize) / 2);
        std::memcpy(samples.data(), wav.data() + kWavHeaderSize, samples.size() * 2);
        return samples;
    }
    static int MaxDifference(const std::vector<std::int16_t>& a,
                             const std::vector<std::int16_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        int most = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            most = std::max(most, std::abs(a[i] - b[i]));
        }
        return most;
    }

    test::TempFolder folder;
};

// A second of silence, a piano note from 1 s to 1.5 s, then silence to the end at 3 s.
std::string LateNoteSong() {
    MidiTrackBuilder track;
    track.Tempo(0, 500000).Program(0, 0, 0).Note(192, 0, 60, 96).End(288);
    return MidiFile(96, {track});
}

TEST_F(MidiWavStreamTest, TheHeaderGivesTheSongsExactLength) {
    auto stream = Open(LateNoteSong());
    const std::int64_t frames = 3 * kSampleRate;
    EXPECT_EQ(stream->Size(), kWavHeaderSize + frames * kBytesPerFrame);
    std::vector<char> header(kWavHeaderSize);
    // Read in pieces, as a demuxer may.
    ASSERT_EQ(stream->Read(header.data(), 10), 10);
    ASSERT_EQ(stream->Read(header.data() + 10, 100), kWavHeaderSize - 10);
    const std::vector<std::uint8_t> expected = WavHeader(kSampleRate, frames * kBytesPerFrame);
    EXPECT_EQ(std::memcmp(header.data(), expected.data(), kWavHeaderSize), 0);
    EXPECT_EQ(std::memcmp(header.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(header.data() + 36, "data", 4), 0);
}

TEST_F(MidiWavStreamTest, NotesSoundAtTheirTimeAndNowhereElse) {
    auto stream = Open(LateNoteSong());
    const std::vector<std::int16_t> all = ReadFrames(*stream, 0, 3 * kSampleRate);
    const std::size_t noteStart = 2 * kSampleRate;  // samples: two a frame
    EXPECT_EQ(Peak(all, 0, noteStart - 2 * 64), 0) << "sound before the note";
    EXPECT_GT(Peak(all, noteStart, noteStart + kSampleRate / 2), 1000) << "the note is silent";
    // The piano has died away long before the end (its release and the reverb aside).
    EXPECT_LT(Peak(all, all.size() - kSampleRate / 2), 50);
    // The end of the stream reads as its end.
    char byte;
    EXPECT_EQ(stream->Read(&byte, 1), 0);
}

TEST_F(MidiWavStreamTest, ReadsOfAnySizeGiveTheSameBytes) {
    const std::string song = test::MidiSongOfSeconds(2);
    auto whole = Open(song);
    std::vector<char> expected(whole->Size());
    for (std::int64_t at = 0; at < whole->Size();) at += whole->Read(&expected[at], 1 << 20);

    // Odd sizes end reads inside frames, and the demuxer's small steps back are served again.
    auto pieces = Open(song);
    std::vector<char> got(pieces->Size());
    std::int64_t at = 0;
    for (int step = 1; at < pieces->Size(); step = step * 7 % 5003 + 1) {
        const std::int64_t read = pieces->Read(&got[at], step);
        ASSERT_GT(read, 0) << "at " << at;
        at += read;
        if (step % 3 == 0 && at > 100) {
            at -= 3;
            pieces->Seek(at);
        }
    }
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + kWavHeaderSize, expected.begin()));
    // One synthesiser may have played a song before: its reverb's slow modulation runs on, and
    // leaves an inaudible difference. A byte or frame out of place would differ by thousands.
    const std::vector<std::int16_t> gotSamples = SamplesOf(got);
    const std::vector<std::int16_t> expectedSamples = SamplesOf(expected);
    EXPECT_LE(MaxDifference(gotSamples, expectedSamples), Peak(expectedSamples) / 20);
    EXPECT_GT(Peak(expectedSamples), 1000);
}

TEST_F(MidiWavStreamTest, ASeekPlaysOnFromThere) {
    auto stream = Open(LateNoteSong());
    // Back and forth, as seeks of a second either way go.
    ReadFrames(*stream, 2 * kSampleRate, kSampleRate);
    ReadFrames(*stream, kSampleRate * 3 / 2, kSampleRate / 10);
    // Landing 0.1 s before the note: silence, then the note at its own time.
    const std::int64_t from = kSampleRate * 9 / 10;
    const std::vector<std::int16_t> samples = ReadFrames(*stream, from, kSampleRate / 2);
    const std::size_t noteAt = 2 * (kSampleRate - from);
    EXPECT_EQ(Peak(samples, 0, noteAt - 2 * 64), 0);
    EXPECT_GT(Peak(samples, noteAt, noteAt + kSampleRate / 4), 1000);

    // Landing inside the note (away from what was just rendered): a note that began earlier
    // is not started again.
    ReadFrames(*stream, kSampleRate * 5 / 2, 10);
    const std::vector<std::int16_t> inside = ReadFrames(*stream, kSampleRate * 5 / 4, 1000);
    EXPECT_LT(Peak(inside), 50);
}

TEST_F(MidiWavStreamTest, ASeekKeepsTheProgramsChosenBeforeIt) {
    // The same note on two instruments sounds different; after a seek past the program change,
    // the note must sound as the chosen instrument does, not as the default piano.
    const auto songWithProgram = [](int program) {
        MidiTrackBuilder track;
        track.Program(0, 0, program).Note(96, 0, 72, 96).End(96);
        return MidiFile(96, {track});
    };
    auto piano = Open(songWithProgram(0));
    const auto pianoNote = ReadFrames(*piano, 48 * kFramesPerTick, 96 * kFramesPerTick);
    auto organ = Open(songWithProgram(19));
    const auto organFresh = ReadFrames(*organ, 0, 192 * kFramesPerTick);
    auto organSought = Open(songWithProgram(19));
    ReadFrames(*organSought, 200 * kFramesPerTick, 10);  // read elsewhere first
    const auto organNote = ReadFrames(*organSought, 48 * kFramesPerTick, 96 * kFramesPerTick);
    const std::vector<std::int16_t> organExpected(organFresh.begin() + 2 * 48 * kFramesPerTick,
                                                  organFresh.begin() + 2 * 144 * kFramesPerTick);
    EXPECT_GT(MaxDifference(organNote, pianoNote), 1000);
    // The same sound, at the same time; only the reverb's slow modulation, which runs on
    // through a seek, leaves an inaudible difference.
    EXPECT_GT(Peak(organNote), 1000);
    EXPECT_LE(MaxDifference(organNote, organExpected), Peak(organNote) / 20);
}

TEST_F(MidiWavStreamTest, TheNextSongStartsCleanOnTheSynthesizerOfTheLast) {
    // A song that ends with an organ chord still sounding, its reverb ringing.
    MidiTrackBuilder held;
    held.Program(0, 0, 19).Raw(0, {0x90, 60, 127}).Raw(0, {0x90, 64, 127}).End(192);
    {
        auto last = Open(MidiFile(96, {held}));
        ReadFrames(*last, 0, kSampleRate);
    }
    auto next = Open(LateNoteSong());
    const std::vector<std::int16_t> all = ReadFrames(*next, 0, 3 * kSampleRate);
    EXPECT_EQ(Peak(all, 0, 2 * kSampleRate - 2 * 64), 0);
    EXPECT_GT(Peak(all, 2 * kSampleRate, 3 * kSampleRate), 1000);
}

TEST_F(MidiWavStreamTest, ASongAsASequencerSavesItSoundsAsTheSameNotesWrittenPlainly) {
    // Running status after text events, note-offs as note-ons of velocity 0, the tempo map in
    // the flute's track: the sound is the sample song's.
    const auto render = [&](const std::string& path) {
        SynthesizerPool::Shared().Give(nullptr);  // each on a new synthesiser
        auto stream = Open(test::ReadBytes(path));
        return ReadFrames(*stream, 0, (stream->Size() - kWavHeaderSize) / kBytesPerFrame);
    };
    const std::vector<std::int16_t> saved = render(MidiSongPath("sequencer-song.mid"));
    const std::vector<std::int16_t> plain = render(SampleSongPath());
    EXPECT_GT(Peak(plain), 1000);
    EXPECT_EQ(MaxDifference(saved, plain), 0);
}

TEST_F(MidiWavStreamTest, FilesThatCannotPlayAreRefusedWithTheirReason) {
    const std::string song = test::MidiSongOfSeconds(1);
    try {
        Open(song.substr(0, 10));
        FAIL() << "a file cut inside its header opened";
    } catch (const MidiFormatError& error) {
        EXPECT_NE(std::string(error.what()).find("cut short"), std::string::npos) << error.what();
    }
    EXPECT_THROW(OpenMidiWavStream(folder.path() + "missing.mid", DefaultSoundFontCandidates()),
                 std::runtime_error);

    const std::string path = folder.path() + "fine.mid";
    test::WriteBytes(path, song);
    try {
        OpenMidiWavStream(path, {folder.path() + "no.sf2"});
        FAIL() << "opened without a SoundFont";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("SoundFont"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace rondeka::midi
