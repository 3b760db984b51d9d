#include "playback/midi/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "playback/midi/ByteReader.h"
#include "playback/midi/MidiTrack.h"
#include "playback/midi/TickClock.h"

namespace rondeka::midi {

namespace {

// Some files carry something before their header (a Macintosh file's 128-byte MacBinary
// header, a chunk of another kind): the header is looked for this far into the file.
constexpr std::size_t kHeaderSearchBytes = 4096;

// The "data" chunk of a RIFF "RMID" form.
std::span<const std::uint8_t> RmiData(std::span<const std::uint8_t> file) {
    ByteReader riff(file, "the RIFF file");
    riff.Tag("RIFF");
    const std::uint32_t formSize = riff.LittleEndian32();
    if (!riff.Tag("RMID")) throw MidiFormatError("a RIFF file that is not an RMI (RMID) file");
    // Some writers get the form's size wrong; the file's own end bounds the chunks as well.
    ByteReader chunks(riff.Take(std::min<std::size_t>(riff.Remaining(), formSize - 4u)),
                      "the RMI file");
    while (chunks.Remaining() >= 8) {
        const bool isData = chunks.Tag("data");
        if (!isData) chunks.Take(4);
        const std::uint32_t size = chunks.LittleEndian32();
        // A chunk that runs past the file's end holds what is there.
        auto body = chunks.Take(std::min<std::size_t>(size, chunks.Remaining()));
        if (isData) return body;
        if (size % 2 == 1 && !chunks.AtEnd()) chunks.Byte();  // chunks are padded to even sizes
    }
    throw MidiFormatError("the RMI file holds no MIDI data");
}

// The Standard MIDI File from its header on, in an RMI file's "data" chunk or in the file.
std::span<const std::uint8_t> StandardMidiFileOf(std::span<const std::uint8_t> file) {
    const bool isRiff = file.size() >= 4 && std::memcmp(file.data(), "RIFF", 4) == 0;
    const std::span<const std::uint8_t> bytes = isRiff ? RmiData(file) : file;
    static constexpr std::string_view kHeaderTag = "MThd";
    const auto searched = bytes.first(std::min(bytes.size(), kHeaderSearchBytes + 4));
    const auto header =
        std::search(searched.begin(), searched.end(), kHeaderTag.begin(), kHeaderTag.end());
    if (header == searched.end()) throw MidiFormatError("not a MIDI file");
    return bytes.subspan(header - searched.begin());
}

// Reads the track chunks that follow the header, as many as it says at most. Chunks of other
// kinds are skipped; a header that counts more tracks than the file holds gets those it holds.
std::vector<MidiTrack> ReadTracks(ByteReader& in, int trackCount,
                                  std::vector<std::uint8_t>& sysexBytes) {
    std::vector<MidiTrack> tracks;
    while (static_cast<int>(tracks.size()) < trackCount && in.Remaining() >= 8) {
        const bool isTrack = in.Tag("MTrk");
        if (!isTrack) in.Take(4);
        const std::uint32_t size = in.BigEndian(4);
        // A chunk whose length runs past the file holds what is there.
        auto body = in.Take(std::min<std::size_t>(size, in.Remaining()));
        if (isTrack) tracks.push_back(ReadMidiTrack(body, sysexBytes));
    }
    return tracks;
}

// The frame of a moment in the song. Moments past the longest song are all put just past it,
// where they are left out, so that no time in a broken file overflows a frame count.
std::int64_t FrameAt(double seconds, int sampleRate) {
    return std::llround(std::min(seconds, kMaxSongSeconds + 1) * sampleRate);
}

// Plays tracks together from `start` seconds: every track from that moment, a tempo change in
// any of them setting the tempo for all. Appends their messages to `out` at their frames, and
// answers the second where the longest track ends.
double PlayTogether(std::span<const MidiTrack> tracks, std::uint16_t division, double start,
                    int sampleRate, std::vector<MidiMessage>& out) {
    std::vector<TimedMessage> merged;
    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;
    for (const MidiTrack& track : tracks) {
        merged.insert(merged.end(), track.messages.begin(), track.messages.end());
        tempos.insert(tempos.end(), track.tempos.begin(), track.tempos.end());
        endTick = std::max(endTick, track.endTick);
    }
    // Tracks were appended in order, so a stable sort keeps each track's order and plays the
    // earlier track's message first where two fall on one tick.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
    TickClock clock(division, std::move(tempos));
    for (TimedMessage& timed : merged) {
        timed.message.frame = FrameAt(start + clock.Seconds(timed.tick), sampleRate);
        out.push_back(timed.message);
    }
    return start + clock.Seconds(endTick);
}

bool IsNoteOn(const MidiMessage& message) {
    return (message.status & 0xF0) == 0x90 && message.data2 > 0;
}

}  // namespace

MidiSong ParseMidiSong(std::span<const std::uint8_t> file, int sampleRate) {
    ByteReader in(StandardMidiFileOf(file), "the MIDI file");
    in.Tag("MThd");  // where StandardMidiFileOf found it
    const std::uint32_t headerSize = in.BigEndian(4);
    if (headerSize < 6) throw MidiFormatError("the MIDI header is too short");
    ByteReader header(in.Take(headerSize), "the MIDI header");
    const std::uint16_t format = header.BigEndian(2);
    const std::uint16_t trackCount = header.BigEndian(2);
    const std::uint16_t division = header.BigEndian(2);
    CheckDivision(division);

    MidiSong song;
    song.sampleRate = sampleRate;
    const std::vector<MidiTrack> tracks = ReadTracks(in, trackCount, song.sysexBytes);
    double seconds = 0;
    if (format == 2) {
        // Format 2 holds independent sequences, a track each with its own tempo map: they play
        // one after another in the file's order, each from 120 beats a minute until its own
        // tempo changes, as the standard has them. Played together they would sound as
        // unrelated pieces at once; the first alone would leave the rest of the file unheard.
        for (const MidiTrack& track : tracks) {
            seconds =
                PlayTogether(std::span(&track, 1), division, seconds, sampleRate, song.messages);
        }
    } else {
        // Format 1; and format 0 with more than one track, or an unknown format, read as it.
        seconds = PlayTogether(tracks, division, 0, sampleRate, song.messages);
    }

    seconds = std::min(seconds, kMaxSongSeconds);
    // A song without length (all its notes at its start) still plays, as a moment of sound
    // that ends: a sound file of no samples at all would not open.
    song.lengthFrames = std::max(FrameAt(seconds, sampleRate), FrameAt(0.1, sampleRate));
    const auto pastTheEnd = std::partition_point(
        song.messages.begin(), song.messages.end(),
        [&](const MidiMessage& message) { return message.frame <= song.lengthFrames; });
    song.messages.erase(pastTheEnd, song.messages.end());
    if (std::none_of(song.messages.begin(), song.messages.end(), IsNoteOn)) {
        throw MidiFormatError("the MIDI file holds no notes to play");
    }
    return song;
}

}  // namespace rondeka::midi
