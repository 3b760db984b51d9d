#pragma once
// Writes Standard MIDI Files and RMI files byte by byte, for tests and benchmarks: whole songs,
// and files broken in exactly the way a test needs.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rondeka::test {

// One track's events; each call appends an event after a delta time in ticks.
class MidiTrackBuilder {
public:
    MidiTrackBuilder& Raw(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
        VariableLength(delta);
        for (std::uint8_t byte : bytes) bytes_ += static_cast<char>(byte);
        return *this;
    }
    MidiTrackBuilder& Raw(std::uint32_t delta, const std::vector<std::uint8_t>& bytes) {
        VariableLength(delta);
        bytes_.append(bytes.begin(), bytes.end());
        return *this;
    }
    MidiTrackBuilder& Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter) {
        return Raw(delta,
                   {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
                    static_cast<std::uint8_t>(microsecondsPerQuarter >> 8),
                    static_cast<std::uint8_t>(microsecondsPerQuarter)});
    }
    MidiTrackBuilder& Program(std::uint32_t delta, int channel, int program) {
        return Raw(delta, {Status(0xC0, channel), static_cast<std::uint8_t>(program)});
    }
    // A note on now and its note off `length` ticks later.
    MidiTrackBuilder& Note(std::uint32_t delta, int channel, int key, std::uint32_t length) {
        Raw(delta, {Status(0x90, channel), static_cast<std::uint8_t>(key), 100});
        return Raw(length, {Status(0x80, channel), static_cast<std::uint8_t>(key), 64});
    }
    MidiTrackBuilder& End(std::uint32_t delta = 0) { return Raw(delta, {0xFF, 0x2F, 0x00}); }

    const std::string& Events() const { return bytes_; }
    // The whole "MTrk" chunk.
    std::string Chunk() const { return "MTrk" + BigEndian(bytes_.size(), 4) + bytes_; }

    static std::string BigEndian(std::uint32_t value, int bytes) {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    }

private:
    static std::uint8_t Status(int kind, int channel) {
        return static_cast<std::uint8_t>(kind | (channel & 0x0F));
    }
    void VariableLength(std::uint32_t value) {
        std::string groups(1, static_cast<char>(value & 0x7F));
        while ((value >>= 7) != 0) groups.insert(0, 1, static_cast<char>(0x80 | (value & 0x7F)));
        bytes_ += groups;
    }

    std::string bytes_;
};

// The "MThd" chunk; the track count says how many "MTrk" chunks follow.
inline std::string MidiHeader(int format, int trackCount, int division) {
    return "MThd" + MidiTrackBuilder::BigEndian(6, 4) + MidiTrackBuilder::BigEndian(format, 2) +
           MidiTrackBuilder::BigEndian(trackCount, 2) + MidiTrackBuilder::BigEndian(division, 2);
}

inline std::string MidiFile(int division, const std::vector<MidiTrackBuilder>& tracks) {
    std::string file =
        MidiHeader(tracks.size() == 1 ? 0 : 1, static_cast<int>(tracks.size()), division);
    for (const MidiTrackBuilder& track : tracks) file += track.Chunk();
    return file;
}

inline std::string LittleEndian32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A Standard MIDI File wrapped as the "data" chunk of a RIFF "RMID" form.
inline std::string RmiFile(const std::string& midi) {
    std::string data = "data" + LittleEndian32(midi.size()) + midi;
    if (midi.size() % 2 == 1) data += '\0';
    return "RIFF" + LittleEndian32(4 + data.size()) + "RMID" + data;
}

// A song of `seconds` at 120 beats a minute (96 ticks a quarter note, a quarter note lasting
// half a second): piano chords on one channel and a bass line on another, every half second.
inline std::string MidiSongOfSeconds(int seconds) {
    MidiTrackBuilder tempo;
    tempo.Tempo(0, 500000).End(static_cast<std::uint32_t>(seconds) * 192);
    MidiTrackBuilder tune;
    tune.Program(0, 0, 0).Program(0, 1, 33);
    static constexpr int kKeys[] = {60, 64, 67, 72, 67, 64};
    for (int beat = 0; beat < seconds * 2; ++beat) {
        const int key = kKeys[beat % 6];
        tune.Raw(0, {0x90, static_cast<std::uint8_t>(key), 90})
            .Raw(0, {0x91, static_cast<std::uint8_t>(key - 24), 100})
            .Raw(90, {0x80, static_cast<std::uint8_t>(key), 64})
            .Raw(0, {0x81, static_cast<std::uint8_t>(key - 24), 64});
        tune.Raw(6, {0xB0, 7, 100});  // a volume message fills the beat to 96 ticks
    }
    tune.End();
    return MidiFile(96, {tempo, tune});
}

}  // namespace rondeka::test
