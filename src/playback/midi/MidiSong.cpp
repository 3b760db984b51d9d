#include "playback/midi/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rondeka::midi {

namespace {

// Reads big- or little-endian numbers from a span, refusing to read past its end.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const char* what)
        : bytes_(bytes), what_(what) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    std::uint8_t Peek() {
        Need(1);
        return bytes_[pos_];
    }
    std::uint32_t BigEndian(int count) {
        Need(count);
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | bytes_[pos_++];
        return value;
    }
    std::uint32_t LittleEndian32() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[pos_ + i];
        pos_ += 4;
        return value;
    }
    // A MIDI variable-length quantity: at most four bytes, seven bits each.
    std::uint32_t VariableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = Byte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) return value;
        }
        throw MidiFormatError(std::string(what_) + ": a length runs over four bytes");
    }
    bool Tag(const char (&tag)[5]) {
        if (Remaining() < 4 || std::memcmp(&bytes_[pos_], tag, 4) != 0) return false;
        pos_ += 4;
        return true;
    }
    std::span<const std::uint8_t> Take(std::size_t count) {
        Need(count);
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    void Need(std::size_t count) const {
        if (Remaining() < count) throw MidiFormatError(std::string(what_) + " is cut short");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    const char* what_;
};

// The "data" chunk of a RIFF "RMID" form; the whole file when it is not one.
std::span<const std::uint8_t> StandardMidiFileOf(std::span<const std::uint8_t> file) {
    ByteReader riff(file, "the RIFF file");
    if (!riff.Tag("RIFF")) return file;
    const std::uint32_t formSize = riff.LittleEndian32();
    if (!riff.Tag("RMID")) throw MidiFormatError("a RIFF file that is not an RMI (RMID) file");
    // Some writers get the form's size wrong; the file's own end bounds the chunks as well.
    ByteReader chunks(riff.Take(std::min<std::size_t>(riff.Remaining(), formSize - 4u)),
                      "the RMI file");
    while (chunks.Remaining() >= 8) {
        const bool isData = chunks.Tag("data");
        if (!isData) chunks.Take(4);
        const std::uint32_t size = chunks.LittleEndian32();
        auto body = chunks.Take(size);
        if (isData) return body;
        if (size % 2 == 1 && !chunks.AtEnd()) chunks.Byte();  // chunks are padded to even sizes
    }
    throw MidiFormatError("the RMI file holds no MIDI data");
}

// A message as read from its track, timed in ticks until all tracks are merged.
struct TimedMessage {
    std::uint64_t tick;
    MidiMessage message;
};
struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerQuarter;
};

struct Track {
    std::vector<TimedMessage> messages;
    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;
};

// Ticks can add up across a long file; beyond this no tempo gives a playable length.
constexpr std::uint64_t kMaxTick = std::uint64_t{1} << 40;

int DataByteCount(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

Track ReadTrack(std::span<const std::uint8_t> body, int trackNumber,
                std::vector<std::uint8_t>& sysexBytes) {
    const std::string name = "track " + std::to_string(trackNumber);
    ByteReader in(body, name.c_str());
    Track track;
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!in.AtEnd()) {
        tick += in.VariableLength();
        if (tick > kMaxTick) throw MidiFormatError(name + " is far too long");
        std::uint8_t status = in.Peek();
        if (status & 0x80) {
            in.Byte();
        } else if (runningStatus == 0) {
            throw MidiFormatError(name + " has data without a status byte");
        } else {
            status = runningStatus;
        }

        if (status < 0xF0) {
            runningStatus = status;
            MidiMessage message{.frame = 0, .status = status};
            const int count = DataByteCount(status);
            for (int i = 0; i < count; ++i) {
                const std::uint8_t data = in.Byte();
                if (data & 0x80) throw MidiFormatError(name + " has a broken channel message");
                (i == 0 ? message.data1 : message.data2) = data;
            }
            track.messages.push_back({tick, message});
            continue;
        }
        // System exclusive and meta events cancel the running status.
        runningStatus = 0;
        if (status == 0xF0) {
            auto data = in.Take(in.VariableLength());
            if (!data.empty() && data.back() == 0xF7) data = data.first(data.size() - 1);
            MidiMessage message{.frame = 0, .status = 0xF0};
            message.sysexOffset = static_cast<std::uint32_t>(sysexBytes.size());
            message.sysexLength = static_cast<std::uint32_t>(data.size());
            sysexBytes.insert(sysexBytes.end(), data.begin(), data.end());
            track.messages.push_back({tick, message});
        } else if (status == 0xF7) {
            in.Take(in.VariableLength());  // a continued or raw message: not sent
        } else if (status == 0xFF) {
            const std::uint8_t type = in.Byte();
            auto data = in.Take(in.VariableLength());
            if (type == 0x2F) {  // end of track
                track.endTick = tick;
                return track;
            }
            if (type == 0x51 && data.size() >= 3) {
                const std::uint32_t tempo = (data[0] << 16) | (data[1] << 8) | data[2];
                if (tempo > 0) track.tempos.push_back({tick, tempo});
            }
        } else {
            throw MidiFormatError(name + " has an unknown status byte");
        }
    }
    // No end-of-track event: the track ends with its last event.
    track.endTick = tick;
    return track;
}

// Turns ticks into seconds along the song's tempo map.
class TickClock {
public:
    TickClock(std::uint16_t division, std::vector<TempoChange> tempos)
        : tempos_(std::move(tempos)) {
        if (division & 0x8000) {
            // SMPTE time: frames a second (a negative byte, 29 meaning 29.97) and ticks a frame.
            const int fps = -static_cast<std::int8_t>(division >> 8);
            const int ticksPerFrame = division & 0xFF;
            if (fps <= 0 || ticksPerFrame == 0) throw MidiFormatError("an invalid SMPTE division");
            fixedTicksPerSecond_ = (fps == 29 ? 29.97 : fps) * ticksPerFrame;
        } else if (division == 0) {
            throw MidiFormatError("a division of zero ticks");
        }
        ticksPerQuarter_ = division;
        std::stable_sort(
            tempos_.begin(), tempos_.end(),
            [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    }

    // Ticks must be asked for in order.
    double Seconds(std::uint64_t tick) {
        if (fixedTicksPerSecond_ > 0) return tick / fixedTicksPerSecond_;
        while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
            Advance(tempos_[next_].tick);
            tempo_ = tempos_[next_].microsecondsPerQuarter;
            ++next_;
        }
        return segmentSeconds_ + SecondsAtTempo(tick - segmentTick_);
    }

private:
    void Advance(std::uint64_t tick) {
        segmentSeconds_ += SecondsAtTempo(tick - segmentTick_);
        segmentTick_ = tick;
    }
    double SecondsAtTempo(std::uint64_t ticks) const {
        return static_cast<double>(ticks) * tempo_ / (1e6 * ticksPerQuarter_);
    }

    std::vector<TempoChange> tempos_;
    std::size_t next_ = 0;
    double fixedTicksPerSecond_ = 0;
    std::uint16_t ticksPerQuarter_ = 0;
    std::uint32_t tempo_ = 500000;  // 120 beats a minute until the song says otherwise
    std::uint64_t segmentTick_ = 0;
    double segmentSeconds_ = 0;
};

}  // namespace

MidiSong ParseMidiSong(std::span<const std::uint8_t> file, int sampleRate) {
    ByteReader in(StandardMidiFileOf(file), "the MIDI file");
    if (!in.Tag("MThd")) throw MidiFormatError("not a MIDI file");
    const std::uint32_t headerSize = in.BigEndian(4);
    if (headerSize < 6) throw MidiFormatError("the MIDI header is too short");
    ByteReader header(in.Take(headerSize), "the MIDI header");
    const std::uint16_t format = header.BigEndian(2);
    const std::uint16_t trackCount = header.BigEndian(2);
    const std::uint16_t division = header.BigEndian(2);
    if (format > 2) throw MidiFormatError("an unknown MIDI file format");
    if (trackCount == 0) throw MidiFormatError("a MIDI file without tracks");

    // Every track plays from the start, and a tempo change in any of them sets the tempo for
    // all (as MIDI players do for formats 1 and 2 alike).
    MidiSong song;
    song.sampleRate = sampleRate;
    std::vector<TimedMessage> merged;
    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;
    int tracksRead = 0;
    while (tracksRead < trackCount) {
        if (in.Remaining() < 8) {
            throw MidiFormatError("the file ends after " + std::to_string(tracksRead) + " of " +
                                  std::to_string(trackCount) + " tracks");
        }
        const bool isTrack = in.Tag("MTrk");
        if (!isTrack) in.Take(4);  // a chunk of another kind: skipped
        const std::uint32_t size = in.BigEndian(4);
        if (size > in.Remaining()) {
            throw MidiFormatError("track " + std::to_string(tracksRead + 1) + " is cut short");
        }
        auto body = in.Take(size);
        if (!isTrack) continue;
        Track track = ReadTrack(body, ++tracksRead, song.sysexBytes);
        merged.insert(merged.end(), track.messages.begin(), track.messages.end());
        tempos.insert(tempos.end(), track.tempos.begin(), track.tempos.end());
        endTick = std::max(endTick, track.endTick);
    }
    // Tracks were appended in order, so a stable sort keeps each track's order and plays the
    // earlier track's message first where two fall on one tick.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });

    TickClock clock(division, std::move(tempos));
    song.messages.reserve(merged.size());
    for (TimedMessage& timed : merged) {
        timed.message.frame = std::llround(clock.Seconds(timed.tick) * sampleRate);
        song.messages.push_back(timed.message);
    }
    const double seconds = clock.Seconds(endTick);
    if (seconds > kMaxSongSeconds) throw MidiFormatError("the song is longer than six hours");
    // A song without length (no events, or all at its start) still plays, as a moment of
    // silence that ends: a sound file of no samples at all would not open.
    song.lengthFrames =
        std::max(std::llround(seconds * sampleRate), std::llround(sampleRate * 0.1));
    return song;
}

}  // namespace rondeka::midi
