#pragma once
// One track of a Standard MIDI File ("MTrk" chunk) read into its messages and tempo changes,
// timed in ticks.
//
// A track is read liberally. It ends at its end-of-track event; without one, or when its length
// runs past the file, at the end of its bytes; and at the first event that cannot be read whole
// (cut short, data before any status byte, a status byte where data belongs, an undefined
// status byte), keeping every event before that one. Running status carries over meta and
// system exclusive events. Reading a track never throws.

#include <cstdint>
#include <span>
#include <vector>

#include "playback/midi/MidiSong.h"

namespace rondeka::midi {

// A message as read from its track, timed in ticks until the tracks are merged.
struct TimedMessage {
    std::uint64_t tick;
    MidiMessage message;
};
struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerQuarter;
};

struct MidiTrack {
    std::vector<TimedMessage> messages;  // in the track's order
    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;  // the end-of-track event's, or the last event's read
};

// Reads the body of a track chunk; system exclusive messages keep their bytes in sysexBytes.
MidiTrack ReadMidiTrack(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& sysexBytes);

}  // namespace rondeka::midi
