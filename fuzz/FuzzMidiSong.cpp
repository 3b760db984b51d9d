// Reading a MIDI song from any bytes, as they are and wrapped in an RMI file: no crash, no hang,
// no read past the buffer (the sanitizers see those); a file is read or refused with
// MidiFormatError, and a song read is one the renderer can play: its messages in order inside
// its length, each system exclusive message inside the song's bytes, a note at least, six
// hours at most. Wrapping the bytes as an RMI file's data changes nothing.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "playback/midi/MidiSong.h"

namespace {

using rondeka::midi::MidiFormatError;
using rondeka::midi::MidiMessage;
using rondeka::midi::MidiSong;

constexpr int kRate = 44100;

void Require(bool condition) {
    if (!condition) std::abort();
}

std::optional<MidiSong> Read(const std::vector<std::uint8_t>& bytes) {
    try {
        return rondeka::midi::ParseMidiSong(bytes, kRate);
    } catch (const MidiFormatError&) {
        return std::nullopt;
    }
}

void CheckPlayable(const MidiSong& song) {
    Require(song.sampleRate == kRate);
    Require(song.lengthFrames >= kRate / 10);
    Require(song.lengthFrames <= static_cast<std::int64_t>(rondeka::midi::kMaxSongSeconds) * kRate);
    bool hasNote = false;
    std::int64_t last = 0;
    for (const MidiMessage& message : song.messages) {
        Require(message.frame >= last && message.frame <= song.lengthFrames);
        last = message.frame;
        Require(message.status >= 0x80 && message.status <= 0xF0);
        Require(message.data1 < 0x80 && message.data2 < 0x80);
        if (message.status == 0xF0) {
            Require(std::uint64_t{message.sysexOffset} + message.sysexLength <=
                    song.sysexBytes.size());
        }
        hasNote = hasNote || ((message.status & 0xF0) == 0x90 && message.data2 > 0);
    }
    Require(hasNote);
}

bool SameSong(const MidiSong& a, const MidiSong& b) {
    if (a.lengthFrames != b.lengthFrames || a.messages.size() != b.messages.size() ||
        a.sysexBytes != b.sysexBytes) {
        return false;
    }
    for (std::size_t i = 0; i < a.messages.size(); ++i) {
        const MidiMessage& x = a.messages[i];
        const MidiMessage& y = b.messages[i];
        if (x.frame != y.frame || x.status != y.status || x.data1 != y.data1 ||
            x.data2 != y.data2 || x.sysexOffset != y.sysexOffset ||
            x.sysexLength != y.sysexLength) {
            return false;
        }
    }
    return true;
}

// The bytes as the "data" chunk of a RIFF "RMID" form.
std::vector<std::uint8_t> AsRmi(const std::uint8_t* data, std::size_t size) {
    const auto littleEndian = [](std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    std::vector<std::uint8_t> rmi{'R', 'I', 'F', 'F'};
    littleEndian(rmi, static_cast<std::uint32_t>(4 + 8 + size + size % 2));
    rmi.insert(rmi.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
    littleEndian(rmi, static_cast<std::uint32_t>(size));
    rmi.insert(rmi.end(), data, data + size);
    if (size % 2 == 1) rmi.push_back(0);
    return rmi;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact copy, so that a read one byte past the input shows.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::optional<MidiSong> song = Read(bytes);
    if (song) CheckPlayable(*song);

    // An RMI file of RIFF bytes would hold a RIFF form inside, which reads otherwise.
    const bool isRiff = size >= 4 && std::string(data, data + 4) == "RIFF";
    if (!isRiff) {
        const std::optional<MidiSong> wrapped = Read(AsRmi(data, size));
        Require(song.has_value() == wrapped.has_value());
        if (song) Require(SameSong(*song, *wrapped));
    }
    return 0;
}
