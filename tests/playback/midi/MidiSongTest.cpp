// Reading MIDI and RMI files: timing along the tempo map, the messages kept, what real files get
// wrong and is read all the same, and what cannot be read or played.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "MidiTestSongs.h"
#include "playback/midi/MidiSong.h"
#include "support/MidiFileBuilder.h"
#include "support/TempFolder.h"

namespace rondeka::midi {
namespace {

using test::MidiFile;
using test::MidiHeader;
using test::MidiTrackBuilder;
using test::RmiFile;

using namespace std::string_literals;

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
    MidiTrackBuilder notes;  // a song needs a note
    notes.Note(0, 2, 60, 1).End();
    const MidiSong song = Parse(MidiFile(96, {first, second, notes}));
    std::vector<int> values;
    for (const MidiMessage& message : song.messages) {
        if ((message.status & 0xF0) == 0xB0) values.push_back(message.data2);
    }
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

TEST(MidiSongTest, SmpteTimeCountsFramesASecondTimesTicksAFrame) {
    // A second of ticks, a note from its middle; tempo changes do not apply.
    const struct {
        int division;
        double ticksPerSecond;
    } divisions[] = {
        {0xE728, 25 * 40},     // 25 frames a second of 40 ticks
        {0xE804, 24 * 4},      // 24 of 4
        {0xE350, 29.97 * 80},  // -29: 30 frames drop-frame, that is 29.97 a second
        {0xE250, 30 * 80},
    };
    for (const auto& smpte : divisions) {
        SCOPED_TRACE(smpte.division);
        const auto ticks = static_cast<std::uint32_t>(std::lround(smpte.ticksPerSecond));
        MidiTrackBuilder track;
        track.Tempo(0, 250000).Note(ticks / 2, 0, 60, ticks / 2).End(ticks / 2);
        const MidiSong song = Parse(MidiHeader(0, 1, smpte.division) + track.Chunk());
        EXPECT_EQ(song.lengthFrames, std::llround(3 * (ticks / 2) / smpte.ticksPerSecond * kRate));
        EXPECT_EQ(song.messages[0].frame, std::llround((ticks / 2) / smpte.ticksPerSecond * kRate));
    }
}

TEST(MidiSongTest, FormatTwoPlaysItsSequencesOneAfterAnother) {
    // The first sequence lasts a second at its own 60 beats a minute; the second starts there
    // and, its tempo not set, lasts half a second at 120.
    MidiTrackBuilder first;
    first.Tempo(0, 1000000).Note(0, 0, 60, 96).End();
    MidiTrackBuilder second;
    second.Note(0, 0, 64, 96).End();
    const MidiSong song = Parse(MidiHeader(2, 2, 96) + first.Chunk() + second.Chunk());
    const std::vector<std::pair<std::int64_t, int>> expected{
        {0, 0x90}, {kRate, 0x80}, {kRate, 0x90}, {kRate * 3 / 2, 0x80}};
    std::vector<std::pair<std::int64_t, int>> got;
    for (const MidiMessage& message : song.messages) {
        got.emplace_back(message.frame, message.status);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(song.messages[2].data1, 64);
    EXPECT_EQ(song.lengthFrames, kRate * 3 / 2);
}

// The keys of a song's notes, in playing order.
std::vector<int> NoteKeys(const MidiSong& song) {
    std::vector<int> keys;
    for (const MidiMessage& message : song.messages) {
        if ((message.status & 0xF0) == 0x90 && message.data2 > 0) keys.push_back(message.data1);
    }
    return keys;
}

// The frames of a song that lasts `ticks` at 96 ticks a quarter and 120 beats a minute.
std::int64_t FramesOfTicks(std::uint32_t ticks) {
    return std::max(std::llround(ticks / 192.0 * kRate), std::llround(kRate * 0.1));
}

// A track chunk of the events, with a length that says `size` bytes.
std::string TrackSaying(std::uint32_t size, const MidiTrackBuilder& track) {
    return "MTrk" + MidiTrackBuilder::BigEndian(size, 4) + track.Events();
}

// What files from real sequencers get wrong, where the meaning is plain: one minimal file each.
TEST(MidiSongTest, ReadsWhatRealFilesGetWrongWhereTheMeaningIsPlain) {
    MidiTrackBuilder note;
    note.Note(0, 0, 60, 96).End();
    MidiTrackBuilder otherNote;
    otherNote.Note(0, 0, 64, 48).End();
    MidiTrackBuilder unended;
    unended.Note(0, 0, 60, 96);
    const std::string good = MidiFile(96, {note});
    std::string rmiPastTheEnd = RmiFile(good);
    rmiPastTheEnd.replace(16, 4, test::LittleEndian32(1000));

    const struct {
        const char* what;
        std::string bytes;
        std::vector<int> keys;
        std::int64_t lengthFrames;
    } cases[] = {
        {"running status after a meta event",
         MidiFile(96, {MidiTrackBuilder()
                           .Raw(0, {0x90, 60, 64})
                           .Raw(0, {0xFF, 0x01, 0x01, 'x'})
                           .Raw(0, {62, 64})
                           .Raw(96, {60, 0})
                           .Raw(0, {62, 0})
                           .End()}),
         {60, 62},
         FramesOfTicks(96)},
        {"running status after system exclusive",
         MidiFile(96, {MidiTrackBuilder()
                           .Raw(0, {0x90, 60, 64})
                           .Raw(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})
                           .Raw(0, {62, 64})
                           .End(96)}),
         {60, 62},
         FramesOfTicks(96)},
        {"real-time bytes between events",
         MidiFile(
             96,
             {MidiTrackBuilder().Raw(0, {0x90, 60, 64}).Raw(0, {0xF8}).Raw(0, {62, 64}).End(96)}),
         {60, 62},
         FramesOfTicks(96)},
        {"a track length past the file's end",
         MidiHeader(0, 1, 96) + TrackSaying(1000, note),
         {60},
         FramesOfTicks(96)},
        {"the file ends inside an event",
         MidiHeader(0, 1, 96) +
             TrackSaying(1000, MidiTrackBuilder().Raw(0, {0x90, 60, 64}).Raw(96, {0x80, 60})),
         {60},
         FramesOfTicks(0)},
        {"no end-of-track event", MidiFile(96, {unended}), {60}, FramesOfTicks(96)},
        {"an unreadable event ends its track",
         MidiFile(96, {MidiTrackBuilder(unended).Raw(0, {0xF4}).Note(0, 0, 62, 96), otherNote}),
         {60, 64},
         FramesOfTicks(96)},
        {"fewer tracks than the header counts",
         MidiHeader(1, 3, 96) + note.Chunk(),
         {60},
         FramesOfTicks(96)},
        {"a chunk of another kind before the header",
         "XFIH" + MidiTrackBuilder::BigEndian(3, 4) + "abc" + good,
         {60},
         FramesOfTicks(96)},
        {"a MacBinary header before the header",
         std::string(128, '\0') + good,
         {60},
         FramesOfTicks(96)},
        {"a chunk of another kind between tracks",
         MidiHeader(1, 2, 96) + note.Chunk() + "XFKM" + MidiTrackBuilder::BigEndian(2, 4) + "ab" +
             otherNote.Chunk(),
         {60, 64},
         FramesOfTicks(96)},
        {"a header longer than six bytes",
         "MThd" + MidiTrackBuilder::BigEndian(8, 4) + MidiHeader(0, 1, 96).substr(8) + "xy" +
             note.Chunk(),
         {60},
         FramesOfTicks(96)},
        {"format 0 with two tracks, played together",
         MidiHeader(0, 2, 96) + note.Chunk() + otherNote.Chunk(),
         {60, 64},
         FramesOfTicks(96)},
        {"an unknown format, played as format 1",
         MidiHeader(7, 2, 96) + note.Chunk() + otherNote.Chunk(),
         {60, 64},
         FramesOfTicks(96)},
        {"an RMI data chunk past the file's end", rmiPastTheEnd, {60}, FramesOfTicks(96)},
        {"longer than six hours: the first six play",
         MidiHeader(0, 1, 1) +
             MidiTrackBuilder().Tempo(0, 0xFFFFFF).Note(0, 0, 60, 1).End(0x0FFFFFFF).Chunk(),
         {60},
         std::llround(kMaxSongSeconds * kRate)},
    };
    for (const auto& tolerated : cases) {
        SCOPED_TRACE(tolerated.what);
        try {
            const MidiSong song = Parse(tolerated.bytes);
            EXPECT_EQ(NoteKeys(song), tolerated.keys);
            EXPECT_EQ(song.lengthFrames, tolerated.lengthFrames);
        } catch (const MidiFormatError& error) {
            ADD_FAILURE() << "refused: " << error.what();
        }
    }
}

TEST(MidiSongTest, FilesThatCannotBeReadOrHoldNoNoteAreRefused) {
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
        {"header shorter than six bytes",
         "MThd" + MidiTrackBuilder::BigEndian(4, 4) + "\0\0\0\1"s + oneTrack.Chunk()},
        {"the header too far into the file", std::string(5000, ' ') + good},
        {"no tracks", MidiHeader(0, 0, 96)},
        {"no track chunk",
         MidiHeader(0, 1, 96) + "XFIH" + MidiTrackBuilder::BigEndian(3, 4) + "abc"},
        {"division zero", MidiHeader(0, 1, 0) + oneTrack.Chunk()},
        {"SMPTE without ticks a frame", MidiHeader(0, 1, 0xE700) + oneTrack.Chunk()},
        {"a tempo map alone", MidiFile(96, {MidiTrackBuilder().Tempo(0, 400000).End(96)})},
        {"notes of velocity 0 alone",
         withTrack(std::string("\x00\x90\x3c\x00\x00\xff\x2f\x00", 8))},
        {"notes only past six hours",
         MidiHeader(0, 1, 1) +
             MidiTrackBuilder().Tempo(0, 0xFFFFFF).Note(0x0FFFFFFF, 0, 60, 1).End().Chunk()},
        // A track ends at the first event it cannot read, here before any note.
        {"data without status", withTrack(std::string("\x00\x3c\x40", 3))},
        {"event cut at the track's end", withTrack(std::string("\x00\x90\x3c", 3))},
        {"status byte in data", withTrack(std::string("\x00\x90\x3c\x90", 4))},
        {"undefined status", withTrack(std::string("\x00\xf4\x00", 3))},
        {"length of five bytes", withTrack(std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8))},
        {"meta cut short", withTrack(std::string("\x00\xff\x51\x03\x07", 5))},
        {"RIFF but not RMID", "RIFF" + test::LittleEndian32(4) + "WAVE"},
        {"RMI without data",
         "RIFF" + test::LittleEndian32(12) + "RMIDLIST" + test::LittleEndian32(0)},
        {"RMI data cut before any note", RmiFile(good).substr(0, 40)},
    };
    for (const auto& broken : cases) {
        EXPECT_THROW(Parse(broken.bytes), MidiFormatError) << broken.what;
    }
}

TEST(MidiSongTest, AFileCutAnywhereKeepsTheNotesBeforeTheCut) {
    const std::string midi = TwoTrackSong();
    const MidiSong whole = Parse(midi);
    for (const std::string& file : {midi, RmiFile(midi)}) {
        // The first note-on (after the tempo track and a program change) must be whole.
        const std::size_t firstNoteEnd = file.find("\x90\x3c\x64") + 3;
        for (std::size_t size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(size);
            if (size < firstNoteEnd) {
                EXPECT_THROW(Parse(file.substr(0, size)), MidiFormatError);
                continue;
            }
            const MidiSong cut = Parse(file.substr(0, size));
            ASSERT_LE(cut.messages.size(), whole.messages.size());
            for (std::size_t i = 0; i < cut.messages.size(); ++i) {
                EXPECT_EQ(cut.messages[i].frame, whole.messages[i].frame);
                EXPECT_EQ(cut.messages[i].status, whole.messages[i].status);
                EXPECT_EQ(cut.messages[i].data1, whole.messages[i].data1);
                EXPECT_EQ(cut.messages[i].data2, whole.messages[i].data2);
            }
        }
    }
}

TEST(MidiSongTest, EveryDamagedByteIsReadOrRefusedSafely) {
    const std::string midi = TwoTrackSong();
    for (const std::string& whole : {midi, RmiFile(midi)}) {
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

TEST(MidiSongTest, ASongSavedByASequencerPlaysEveryNoteOfTheSong) {
    // The sample song, and the same notes as a common Linux sequencer saves them: four tracks,
    // a text event at every bar, running status throughout, also right after the text events.
    const auto notesOf = [](const std::string& path) {
        const MidiSong song = Parse(test::ReadBytes(path));
        std::vector<std::tuple<std::int64_t, int, int, int>> notes;
        for (const MidiMessage& message : song.messages) {
            if ((message.status & 0xF0) == 0x90 && message.data2 > 0) {
                notes.emplace_back(message.frame, message.status, message.data1, message.data2);
            }
        }
        std::sort(notes.begin(), notes.end());
        return std::pair(notes, song.lengthFrames);
    };
    const auto [sequencerNotes, sequencerLength] = notesOf(MidiSongPath("sequencer-song.mid"));
    const auto [sampleNotes, sampleLength] = notesOf(SampleSongPath());
    EXPECT_EQ(sequencerNotes.size(), 249u);
    EXPECT_EQ(sequencerNotes, sampleNotes);
    EXPECT_EQ(sequencerLength, sampleLength);
}

}  // namespace
}  // namespace rondeka::midi
