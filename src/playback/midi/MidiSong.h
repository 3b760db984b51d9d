#pragma once
// A Standard MIDI File read into what a synthesiser needs to play it: its channel and system
// exclusive messages in playing order, each at the output frame where it sounds, and the
// song's length in frames. An RMI file (a RIFF "RMID" form) holds a Standard MIDI File in its
// "data" chunk and reads the same.
//
// Every file is untrusted, and read liberally: each length is checked against the bytes that
// are there, and what files from real sequencers get wrong in a way with one plain meaning is
// read with that meaning (running status carried over meta and system exclusive events, a
// track cut short or without its end, chunks of other kinds, a wrong track count). A track
// that turns unreadable ends where it does, keeping what came before. ParseMidiSong throws
// MidiFormatError only for a file whose header cannot be read or that holds no note to play.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rondeka::midi {

class MidiFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MidiMessage {
    std::int64_t frame;   // output frames from the start of the song
    std::uint8_t status;  // 0x80 to 0xEF, or 0xF0 for a system exclusive message
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    // A system exclusive message's bytes in MidiSong::sysexBytes, without its F0 and F7.
    std::uint32_t sysexOffset = 0;
    std::uint32_t sysexLength = 0;
};

struct MidiSong {
    std::vector<MidiMessage> messages;  // in playing order
    std::vector<std::uint8_t> sysexBytes;
    std::int64_t lengthFrames = 0;  // up to the last track's end; a tenth of a second at least
    int sampleRate = 0;
};

// A song plays for six hours at most, and what comes later is left out: no real piece lasts
// that long (a file that says so has a broken time in it), and the rendered sound must fit the
// 32-bit sizes of a WAV header.
constexpr double kMaxSongSeconds = 6 * 3600.0;

// The file's bytes, Standard MIDI File or RMI; frames are counted at sampleRate.
MidiSong ParseMidiSong(std::span<const std::uint8_t> file, int sampleRate);

}  // namespace rondeka::midi
