// Reading MIDI and RMI files: timing along the tempo map, the messages kept, and every way a
// file can be broken.

#include <gtest/gtest.h>

#include <cmath>

#include "playback/midi/MidiSong.h"
#include "support/MidiFileBuilder.h"

namespace rondeka::midi {
namespace {

using test::MidiFile;
using test::MidiHeader;
using test::MidiTrackBuilder;
using test::RmiFile;

constexpr int kRate = 44100;

MidiSong Parse(const std::string& bytes) {
    return ParseMidiSong(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), kRate);
}

// Two tracks at 96 ticks a quarter: 120 beats a minute for the first quarter, then twice as
// fast, so the song's 288 ticks last one second. The tempo map is in the first track, as
// format 1 asks, or after the notes, as some files have it.
std::string TwoTrackSong(bool tempoFirst = true) {
    MidiTrackBuilder tempo;
    tempo.Tempo(0, 500000).Tempo(96, 250000).End(192);
    MidiTrackBuilder notes;
    notes.Program(0, 0, 5).Note(0, 0, 60, 96).Note(0, 0, 64, 192).End();
    return tempoFirst ? MidiFile(96, {tempo, notes}) : MidiFile(96, {notes, tempo});
}

TEST(MidiSongTest, TimesMessagesAlongTheTempoMapInWhicheverTrack) {
    for (const bool tempoFirst : {true, false}) {
        SCOPED_TRACE(tempoFirst ? "tempo map first" : "tempo map second");
        const MidiSong song = Parse(TwoTrackSong(tempoFirst));
        EXPECT_EQ(song.sampleRate, kRate);
        EXPECT_EQ(song.lengthFrames, kRate);  // 0.5 s at the first tempo, 0.5 s at the second
        ASSERT_EQ(song.messages.size(), 5u);
        const struct {
            std::int64_t frame;
            int status, data1;
        } expected[] = {
            {0, 0xC0, 5},          {0, 0x90, 60},     {kRate / 2, 0x80, 60},
            {kRate / 2, 0x90, 64}, {kRate, 0x80, 64},
        };
        for (std::size_t i = 0; i < song.messages.size(); ++i) {
            EXPECT_EQ(song.messages[i].frame, expected[i].frame) << i;
            EXPECT_EQ(song.messages[i].status, expected[i].status) << i;
            EXPECT_EQ(song.messages[i].data1, expected[i].data1) << i;
        }
    }
}

TEST(MidiSongTest, MergesTracksInTimeAndKeepsTrackOrderOnATie) {
    MidiTrackBuilder first;
    first.Raw(10, {0xB0, 7, 1}).Raw(20, {0xB0, 7, 3}).End();
    MidiTrackBuilder second;
    second.Raw(10, {0xB1, 7, 2}).Raw(5, {0xB1, 7, 4}).End(100);
    const MidiSong song = Parse(MidiFile(96, {first, second}));
    std::vector<int> values;
    for (const MidiMessage& message : song.messages) values.push_back(message.data2);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 4, 3}));
    // The longer track sets the length: 115 ticks at the default 120 beats a minute.
    EXPECT_EQ(song.lengthFrames, std::llround(115 / 192.0 * kRate));
}

TEST(MidiSongTest, ReadsRunningStatusSystemExclusiveAndSkipsOtherChunks) {
    MidiTrackBuilder track;
    track.Raw(0, {0x90, 60, 100})
        .Raw(0, {62, 100})  // running status
        .Raw(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .Raw(0, {0xFF, 0x01, 0x02, 'h', 'i'})  // a text event: not a message
        .Raw(48, {0x80, 60, 0})
        .End();
    const std::string file =
        MidiHeader(0, 1, 96) + "XFIH" + MidiTrackBuilder::BigEndian(3, 4) + "abc" + track.Chunk();
    const MidiSong song = Parse(file);
    ASSERT_EQ(song.messages.size(), 4u);
    EXPECT_EQ(song.messages[1].status, 0x90);
    EXPECT_EQ(song.messages[1].data1, 62);
    const MidiMessage& sysex = song.messages[2];
    EXPECT_EQ(sysex.status, 0xF0);
    const std::vector<std::uint8_t> body(
        song.sysexBytes.begin() + sysex.sysexOffset,
        song.sysexBytes.begin() + sysex.sysexOffset + sysex.sysexLength);
    EXPECT_EQ(body, (std::vector<std::uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
}

TEST(MidiSongTest, AnRmiFilePlaysTheMidiFileInside) {
    const std::string midi = TwoTrackSong();
    const MidiSong plain = Parse(midi);
    // With a chunk of another kind before the data, and an odd size that needs a pad byte.
    const std::string info = "LIST" + test::LittleEndian32(3) + "abc" + std::string(1, '\0');
    std::string rmi = RmiFile(midi);
    rmi.insert(12, info);
    rmi.replace(4, 4, test::LittleEndian32(rmi.size() - 8));
    const MidiSong wrapped = Parse(rmi);
    EXPECT_EQ(wrapped.lengthFrames, plain.lengthFrames);
    EXPECT_EQ(wrapped.messages.size(), plain.messages.size());
}

TEST(MidiSongTest, SmpteTimeCountsTicksPerSecond) {
    // 25 frames a second of 40 ticks: 1000 ticks a second; tempo changes do not apply.
    MidiTrackBuilder track;
    track.Tempo(0, 250000).Note(500, 0, 60, 1000).End(500);
    const std::string file = MidiHeader(0, 1, 0xE728) + track.Chunk();
    const MidiSong song = Parse(file);
    EXPECT_EQ(song.lengthFrames, 2 * kRate);
    EXPECT_EQ(song.messages[0].frame, kRate / 2);
}

TEST(MidiSongTest, BrokenFilesAreRefused) {
    const std::string good = TwoTrackSong();
    MidiTrackBuilder oneTrack;
    oneTrack.Note(0, 0, 60, 96).End();
    const auto withTrack = [](const std::string& events) {
        return MidiHeader(0, 1, 96) + "MTrk" + MidiTrackBuilder::BigEndian(events.size(), 4) +
               events;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not MIDI", "This is not a MIDI file at all."},
        {"header cut short", good.substr(0, 10)},
        {"track cut short", good.substr(0, good.size() - 5)},
        {"a track missing", MidiHeader(1, 2, 96) + oneTrack.Chunk()},
        {"no tracks", MidiHeader(0, 0, 96)},
        {"division zero", MidiHeader(0, 1, 0) + oneTrack.Chunk()},
        {"unknown format", MidiHeader(3, 1, 96) + oneTrack.Chunk()},
        {"data without status", withTrack(std::string("\x00\x3c\x40", 3))},
        {"event cut at the track's end", withTrack(std::string("\x00\x90\x3c", 3))},
        {"status byte in data", withTrack(std::string("\x00\x90\x3c\x90", 4))},
        {"unknown status", withTrack(std::string("\x00\xf4\x00", 3))},
        {"running status across a meta event",
         withTrack(std::string("\x00\x90\x3c\x40\x00\xff\x01\x00\x00\x3e\x40", 11))},
        {"length of five bytes", withTrack(std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8))},
        {"meta cut short", withTrack(std::string("\x00\xff\x51\x03\x07", 5))},
        {"six hours and more",
         MidiHeader(0, 1, 1) + MidiTrackBuilder().Tempo(0, 0xFFFFFF).End(0x0FFFFFFF).Chunk()},
        {"RIFF but not RMID", "RIFF" + test::LittleEndian32(4) + "WAVE"},
        {"RMI without data",
         "RIFF" + test::LittleEndian32(12) + "RMIDLIST" + test::LittleEndian32(0)},
        {"RMI data cut short", RmiFile(good).substr(0, 40)},
    };
    for (const auto& broken : cases) {
        EXPECT_THROW(Parse(broken.bytes), MidiFormatError) << broken.what;
    }
}

TEST(MidiSongTest, EveryCutOrDamageOfAFileIsReadOrRefusedSafely) {
    const std::string midi = TwoTrackSong();
    for (const std::string& whole : {midi, RmiFile(midi)}) {
        // Cut anywhere before the MIDI data's last byte (an RMI file's pad byte may go).
        const std::size_t needed = whole.find("MThd") + midi.size();
        for (std::size_t size = 0; size < needed; ++size) {
            EXPECT_THROW(Parse(whole.substr(0, size)), MidiFormatError) << size;
        }
        // Each byte changed in turn: read or refused, never read out of bounds (the
        // sanitizer build checks that).
        for (std::size_t at = 0; at < whole.size(); ++at) {
            for (const std::uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
                std::string damaged = whole;
                damaged[at] = static_cast<char>(value);
                try {
                    Parse(damaged);
                } catch (const MidiFormatError&) {
                }
            }
        }
    }
}

}  // namespace
}  // namespace rondeka::midi
