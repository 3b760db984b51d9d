// Songs rendered by this program's reader and renderer against FluidSynth's own MIDI file player
// driving a synthesiser made the same way (the same SoundFont, gain, sample rate, reverb and
// chorus). The player runs offline on the synthesiser's sample clock ("player.timing-source"
// "sample"): before each block of 64 frames the synthesiser calls the player, which hands on
// what is due by then. A recording handler between the two notes the block each message sounds
// from. FluidSynth queues what the player hands on from inside its rendering and applies it from
// the next block on, so the player's messages sound one block late; ours are sent one block
// later too, so that the two line up.
//
// The two must play the same messages, each from the same block give or take one (the player
// counts time in whole milliseconds and rounds its ticks to the nearest one), and sound the
// same: sample for sample where every message sounds from the same block, else with loudness
// envelopes that correlate above 0.99.
//
// FluidSynth's player runs early after a tempo change that falls between two of its clock's
// ticks: it rounds its tick count to the nearest, handles the change up to half a tick early,
// and takes the new tempo from there; the error adds up with each change. With four changes
// placed anywhere, its messages ran up to 2 blocks early at 480 ticks a quarter and up to 8
// (12 ms) at 96, and the sound then differs (envelopes correlating at 0.985 and 0.96). The
// tempo changes of these songs fall where the player has nothing to round. Nor does the player
// read running status after a meta event: it takes the data byte for another meta event and
// refuses the file, so it plays nothing of tests/playback/midi/songs/sequencer-song.mid. These
// songs give every message its status byte after a meta event.

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>

#include "MidiTestSongs.h"
#include "playback/midi/MidiRenderer.h"
#include "playback/midi/SoundFont.h"
#include "playback/midi/Synthesizer.h"
#include "support/MidiFileBuilder.h"
#include "support/TempFolder.h"

namespace rondeka::midi {
namespace {

using test::MidiFile;
using test::MidiTrackBuilder;

constexpr std::int64_t kBlock = 64;  // the frames FluidSynth renders at a time
constexpr int kTicks = 480;          // a quarter note

// A message as it reached the synthesiser: the block it sounds from, and what it was (a pitch
// bend's value in `first`; nothing of a system exclusive message's bytes).
struct Arrival {
    std::int64_t block;
    int status;
    int first;
    int second;
    auto operator<=>(const Arrival&) const = default;
};

struct Rendering {
    std::vector<std::int16_t> samples;  // interleaved stereo
    std::vector<Arrival> arrivals;
};

Arrival ArrivalOf(std::int64_t block, int status, int first, int second) {
    if ((status & 0xF0) == 0xE0) return {block, status, first | second << 7, 0};
    if (status == 0xF0) return {block, status, 0, 0};
    return {block, status, first, second};
}

Rendering RenderOurs(const std::string& file, const std::string& soundFont) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    MidiSong song = ParseMidiSong(bytes, kSampleRate);
    Rendering rendering;
    for (MidiMessage& message : song.messages) {
        message.frame += kBlock;  // the player's delay
        // FluidSynth starts a message at its next block, or at the block it falls on.
        const std::int64_t block = (message.frame + kBlock - 1) / kBlock;
        rendering.arrivals.push_back(
            ArrivalOf(block, message.status, message.data1, message.data2));
    }
    SynthesizerPool::Shared().Give(nullptr);  // a new synthesiser, as the player's is
    auto shared = std::make_shared<const MidiSong>(std::move(song));
    MidiRenderer renderer(shared, soundFont);
    rendering.samples.resize(2 * shared->lengthFrames);
    renderer.Render(rendering.samples.data(), shared->lengthFrames);
    return rendering;
}

// Hands on what the player sends, noting the block it sounds from: the one after the block
// being rendered.
struct Recorder {
    fluid_synth_t* synth = nullptr;
    std::int64_t block = 0;
    std::vector<Arrival> arrivals;

    static int Handle(void* data, fluid_midi_event_t* event) {
        auto* recorder = static_cast<Recorder*>(data);
        const int type = fluid_midi_event_get_type(event);
        if (type >= 0x80) {  // not a meta event (text, tempo), which the player hands on too
            const int status = type == 0xF0 ? type : type | fluid_midi_event_get_channel(event);
            const bool bend = type == 0xE0;
            recorder->arrivals.push_back(ArrivalOf(
                recorder->block + 1, status,
                bend ? fluid_midi_event_get_pitch(event) & 0x7F : fluid_midi_event_get_key(event),
                bend ? fluid_midi_event_get_pitch(event) >> 7
                     : fluid_midi_event_get_velocity(event)));
        }
        return fluid_synth_handle_midi_event(recorder->synth, event);
    }
};

Rendering RenderWithFluidPlayer(const std::string& file, std::int64_t frames,
                                const std::string& soundFont) {
    Synthesizer synth(soundFont);
    fluid_synth_t* fluid = synth.ForSending();
    fluid_settings_t* settings = fluid_synth_get_settings(fluid);
    EXPECT_EQ(fluid_settings_setstr(settings, "player.timing-source", "sample"), FLUID_OK);
    EXPECT_EQ(fluid_settings_setint(settings, "player.reset-synth", 0), FLUID_OK);
    std::unique_ptr<fluid_player_t, decltype(&delete_fluid_player)> player(
        new_fluid_player(fluid), &delete_fluid_player);
    Recorder recorder;
    recorder.synth = fluid;
    fluid_player_set_playback_callback(player.get(), &Recorder::Handle, &recorder);
    EXPECT_EQ(fluid_player_add_mem(player.get(), file.data(), file.size()), FLUID_OK);
    EXPECT_EQ(fluid_player_play(player.get()), FLUID_OK);

    // On to the player's end, which may come after the song's last frame (where ours stops
    // without sending what falls on it).
    Rendering rendering;
    std::vector<float> floats(2 * kBlock);
    for (std::int64_t at = 0;
         at < frames || fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING;
         at += kBlock) {
        recorder.block = at / kBlock;
        synth.Write(floats.data(), kBlock);
        for (const float sample : floats) {
            // As MidiRenderer turns its floats into samples.
            rendering.samples.push_back(
                static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
        }
    }
    rendering.samples.resize(2 * frames);
    rendering.arrivals = std::move(recorder.arrivals);
    return rendering;
}

// Each message's block in the one rendering against the same message's in the other (the n-th
// time it comes in each): how many blocks apart they are at most, or -1 when the two renderings
// do not play the same messages.
std::int64_t MostBlocksApart(const std::vector<Arrival>& ours, const std::vector<Arrival>& theirs) {
    using Message = std::tuple<int, int, int>;
    std::map<Message, std::vector<std::int64_t>> ourBlocks;
    std::map<Message, std::vector<std::int64_t>> theirBlocks;
    for (const Arrival& a : ours) ourBlocks[{a.status, a.first, a.second}].push_back(a.block);
    for (const Arrival& a : theirs) theirBlocks[{a.status, a.first, a.second}].push_back(a.block);
    if (ourBlocks.size() != theirBlocks.size()) return -1;
    std::int64_t most = 0;
    for (const auto& [message, blocks] : ourBlocks) {
        const auto other = theirBlocks.find(message);
        if (other == theirBlocks.end() || other->second.size() != blocks.size()) return -1;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            most = std::max(most, std::abs(blocks[i] - other->second[i]));
        }
    }
    return most;
}

int MaxDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        most = std::max(most, std::abs(a[i] - b[i]));
    }
    return most;
}

// The loudness of each 50 ms. (Over much shorter times the envelope follows how the partials
// of notes sounding together add up, which a note started a block later changes.)
std::vector<double> Envelope(const std::vector<std::int16_t>& samples) {
    constexpr std::size_t kWindow = 2 * kSampleRate / 20;
    std::vector<double> envelope;
    for (std::size_t from = 0; from + kWindow <= samples.size(); from += kWindow) {
        double sum = 0;
        for (std::size_t i = from; i < from + kWindow; ++i) sum += double(samples[i]) * samples[i];
        envelope.push_back(std::sqrt(sum / kWindow));
    }
    return envelope;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double meanA = 0;
    double meanB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanA += a[i] / n;
        meanB += b[i] / n;
    }
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return ab / std::sqrt(aa * bb);
}

std::uint8_t Low(int value) { return static_cast<std::uint8_t>(value & 0x7F); }
std::uint8_t High(int value) { return static_cast<std::uint8_t>(value >> 7); }

// ---- The songs ----

// Tempo changes in the tempo track, and in a track of notes, which sets the tempo for all;
// the notes fall anywhere, the changes on the grid of 0.64 s (see AllOnTheGrid): the player
// takes a new tempo from where its clock has rounded to, and runs early after a change between
// two of its ticks (see the top of this file).
std::string TempoChangesInAnyTrack() {
    // 0.64 s is 480 ticks at 640000 microseconds a quarter, 768 at 400000, 640 at 480000.
    MidiTrackBuilder tempo;
    tempo.Tempo(0, 640000).Tempo(2 * 480, 400000).Tempo(768 + 640, 800000).End(3 * 384);
    MidiTrackBuilder melody;
    melody.Program(0, 0, 73);
    for (int i = 0; i < 22; ++i) melody.Note(i == 0 ? 0 : 40, 0, 60 + i % 12, 120);
    melody.End();
    MidiTrackBuilder bass;
    bass.Program(0, 1, 33).Note(0, 1, 36, 2 * 480 + 768).Tempo(0, 480000).Note(0, 1, 43, 640);
    bass.Note(0, 1, 41, 3 * 384).End();
    return MidiFile(kTicks, {tempo, melody, bass});
}

// Notes ended by note-ons of velocity 0, in running status.
std::string VelocityZeroEndsNotes() {
    MidiTrackBuilder track;
    track.Program(0, 0, 0).Raw(0, {0x90, 60, 90});
    std::uint8_t held = 60;
    for (const std::uint8_t key : {64, 67, 72, 67, 64, 60, 55, 60}) {
        track.Raw(100, {held, 0}).Raw(35, {key, 80});
        held = key;
    }
    track.Raw(200, {held, 0}).End(kTicks);
    return MidiFile(kTicks, {track});
}

// Short piano notes held on by the sustain pedal, which lets them go together.
std::string SustainPedal() {
    MidiTrackBuilder track;
    track.Program(0, 0, 0).Raw(0, {0xB0, 64, 127});
    for (const int key : {48, 52, 55, 60, 64}) track.Note(0, 0, key, 60).Raw(60, {0xB0, 1, 0});
    track.Raw(300, {0xB0, 64, 0}).Note(200, 0, 72, 100).Raw(0, {0xB0, 64, 100});
    track.Note(0, 0, 76, 50).Raw(450, {0xB0, 64, 0}).End(1000);
    return MidiFile(kTicks, {track});
}

// One channel going through instruments between its notes, with the drums.
std::string ProgramChanges() {
    MidiTrackBuilder track;
    for (const int program : {0, 19, 40, 73, 56, 11}) {
        track.Program(0, 0, program).Note(0, 0, 67, 350);
        track.Raw(0, {0x99, 38, 100}).Raw(130, {0x89, 38, 0});
    }
    track.End(kTicks);
    return MidiFile(kTicks, {track});
}

// Held strings bent up in small steps, then down and up over a new note, and back.
std::string PitchBends() {
    MidiTrackBuilder track;
    track.Program(0, 0, 48).Raw(0, {0x90, 62, 100});
    for (int step = 0; step <= 16; ++step) {
        const int value = 8192 + step * 480;
        track.Raw(30, {0xE0, Low(value), High(value)});
    }
    track.Raw(50, {0x80, 62, 0}).Raw(0, {0x90, 69, 100});
    for (int step = 16; step >= -16; --step) {
        const int value = 8192 + step * 500;
        track.Raw(20, {0xE0, Low(value), High(value)});
    }
    track.Raw(50, {0xE0, 0x00, 0x40}).Raw(240, {0x80, 69, 0}).End(kTicks);
    return MidiFile(kTicks, {track});
}

// All of it with every message on a grid of 0.64 s: a quarter note at 640000 microseconds,
// or a half note once a track of notes doubles the tempo. A grid point falls on a block's
// first frame and on a whole millisecond, where the player's counting has nothing to round,
// so it sends each message in the same block as ours.
std::string AllOnTheGrid() {
    // Grid points 0 to 4 at the first tempo, then at the doubled one.
    const auto tick = [](int point) {
        return point <= 4 ? point * kTicks : (point * 2 - 4) * kTicks;
    };
    struct Timed {
        int point;
        std::vector<std::uint8_t> bytes;
    };
    const auto track = [&](const std::vector<Timed>& events, int endPoint) {
        MidiTrackBuilder built;
        int now = 0;
        for (const Timed& event : events) {
            built.Raw(static_cast<std::uint32_t>(tick(event.point) - now), event.bytes);
            now = tick(event.point);
        }
        return built.End(static_cast<std::uint32_t>(tick(endPoint) - now));
    };
    const MidiTrackBuilder piano = track(
        {
            {0, {0xFF, 0x51, 0x03, 0x09, 0xC4, 0x00}},  // 640000 microseconds a quarter
            {0, {0xC0, 0}},
            {0, {0x90, 60, 90}},
            {1, {0xB0, 64, 127}},  // the pedal down
            {1, {0x90, 60, 0}},    // released, held on by the pedal
            {1, {0x90, 64, 90}},
            {2, {0x90, 64, 0}},
            {2, {0x90, 67, 90}},
            {3, {0xB0, 64, 0}},  // the pedal up lets all three go
            {3, {0x90, 67, 0}},
            {4, {0xC0, 19}},  // an organ
            {4, {0x90, 72, 90}},
            {5, {0x90, 72, 0}},
            {5, {0x90, 76, 90}},
            {6, {0x90, 76, 0}},
        },
        7);
    const MidiTrackBuilder strings = track(
        {
            {0, {0xC1, 48}},
            {0, {0x91, 55, 80}},
            {2, {0xE1, Low(10192), High(10192)}},
            {3, {0xE1, Low(5192), High(5192)}},
            {4, {0xFF, 0x51, 0x03, 0x04, 0xE2, 0x00}},  // 320000: twice as fast
            {4, {0xE1, 0x00, 0x40}},
            {5, {0x81, 55, 0}},
            {5, {0x99, 38, 100}},
            {6, {0x89, 38, 0}},
        },
        8);
    return MidiFile(kTicks, {piano, strings});
}

class FluidPlayerDifferentialTest : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> found = FindSoundFont(DefaultSoundFontCandidates());
        if (!found) {
            GTEST_SKIP() << "no General MIDI SoundFont installed (scripts/setup.sh installs one)";
        }
        soundFont = *found;
    }

    // Renders the song both ways and compares them; answers whether every message sounded
    // from the same block.
    bool Compare(const std::string& name, const std::string& file) {
        const Rendering ours = RenderOurs(file, soundFont);
        const auto frames = static_cast<std::int64_t>(ours.samples.size() / 2);
        const Rendering theirs = RenderWithFluidPlayer(file, frames, soundFont);
        const std::int64_t apart = MostBlocksApart(ours.arrivals, theirs.arrivals);
        EXPECT_GE(apart, 0) << "the two play different messages";
        EXPECT_LE(apart, 1);
        std::vector<Arrival> ourArrivals = ours.arrivals;
        std::vector<Arrival> theirArrivals = theirs.arrivals;
        std::sort(ourArrivals.begin(), ourArrivals.end());
        std::sort(theirArrivals.begin(), theirArrivals.end());
        const bool sameBlocks = ourArrivals == theirArrivals;
        const int difference = MaxDifference(ours.samples, theirs.samples);
        const double correlation = Correlation(Envelope(ours.samples), Envelope(theirs.samples));
        std::cout << "[ differential ] " << name << ": " << ours.arrivals.size() << " messages, "
                  << (sameBlocks ? "each from the same block" : "some a block apart")
                  << "; largest sample difference " << difference << ", envelope correlation "
                  << correlation << "\n";
        if (sameBlocks) {
            EXPECT_EQ(difference, 0);
        } else {
            EXPECT_GT(correlation, 0.99);
        }
        return sameBlocks;
    }

    std::string soundFont;
};

TEST_F(FluidPlayerDifferentialTest, TempoChangesInAnyTrack) {
    Compare("tempo changes", TempoChangesInAnyTrack());
}

TEST_F(FluidPlayerDifferentialTest, VelocityZeroEndsNotes) {
    Compare("velocity 0", VelocityZeroEndsNotes());
}

TEST_F(FluidPlayerDifferentialTest, SustainPedal) { Compare("sustain pedal", SustainPedal()); }

TEST_F(FluidPlayerDifferentialTest, ProgramChanges) {
    Compare("program changes", ProgramChanges());
}

TEST_F(FluidPlayerDifferentialTest, PitchBends) { Compare("pitch bends", PitchBends()); }

TEST_F(FluidPlayerDifferentialTest, TheSampleSong) {
    Compare("sample song", test::ReadBytes(SampleSongPath()));
}

TEST_F(FluidPlayerDifferentialTest, WhereEveryMessageSoundsFromTheSameBlockSoDoesEverySample) {
    EXPECT_TRUE(Compare("all on the grid", AllOnTheGrid()));
}

}  // namespace
}  // namespace rondeka::midi
