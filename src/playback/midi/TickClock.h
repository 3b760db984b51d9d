#pragma once
// Turns a song's ticks into seconds, by the division of its header and its tempo map.

#include <cstdint>
#include <vector>

#include "playback/midi/MidiTrack.h"

namespace rondeka::midi {

// Throws MidiFormatError for a division no clock can count by: zero ticks a quarter note, or
// SMPTE time without frames or ticks.
void CheckDivision(std::uint16_t division);

class TickClock {
public:
    // The division must have passed CheckDivision; the tempo changes may come in any order.
    TickClock(std::uint16_t division, std::vector<TempoChange> tempos);

    // Ticks must be asked for in order.
    double Seconds(std::uint64_t tick);

private:
    void Advance(std::uint64_t tick);
    double SecondsAtTempo(std::uint64_t ticks) const;

    std::vector<TempoChange> tempos_;
    std::size_t next_ = 0;
    double fixedTicksPerSecond_ = 0;
    std::uint16_t ticksPerQuarter_ = 0;
    std::uint32_t tempo_ = 500000;  // 120 beats a minute until the song says otherwise
    std::uint64_t segmentTick_ = 0;
    double segmentSeconds_ = 0;
};

}  // namespace rondeka::midi
