/*
 * Converts a song's ticks to seconds, one after another in rising order. Seconds walks the sorted
 * tempo changes forward and folds each one it passes into segmentSeconds_ through Advance, so a
 * call costs only the changes crossed since the last call. That running state is why a tick may
 * never come before one already asked for. SMPTE divisions skip the tempo map and use one fixed
 * rate.
 */
#include "playback/midi/TickClock.h"

#include <algorithm>

namespace rondeka::midi {

namespace {

// SMPTE time gives frames a second as a negative byte (-29 meaning 29.97) and ticks a frame.
bool IsSmpte(std::uint16_t division) { return (division & 0x8000) != 0; }
int SmpteFramesPerSecond(std::uint16_t division) {
    // The high byte, read as a signed byte and negated, gives the rate: 0xE7 is -25 as a signed
    // byte, so 25 frames a second.
    return -static_cast<std::int8_t>(division >> 8);
}

}  // namespace

void CheckDivision(std::uint16_t division) {
    if (IsSmpte(division)) {
        if (SmpteFramesPerSecond(division) <= 0 || (division & 0xFF) == 0) {
            throw MidiFormatError("an invalid SMPTE division");
        }
    } else if (division == 0) {
        throw MidiFormatError("a division of zero ticks");
    }
}

TickClock::TickClock(std::uint16_t division, std::vector<TempoChange> tempos)
    : tempos_(std::move(tempos)), ticksPerQuarter_(division) {
    if (IsSmpte(division)) {
        // Ticks a second are fixed: tempo changes do not apply.
        const int fps = SmpteFramesPerSecond(division);
        // For example 25 frames of 40 ticks give 1000 ticks a second, and tick 2500 is then 2.5 s.
        fixedTicksPerSecond_ = (fps == 29 ? 29.97 : fps) * (division & 0xFF);
    }
    // A stable sort keeps changes at the same tick in file order, so the last of them is the one
    // left in force.
    std::stable_sort(tempos_.begin(), tempos_.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
}

double TickClock::Seconds(std::uint64_t tick) {
    if (fixedTicksPerSecond_ > 0) return tick / fixedTicksPerSecond_;
    // A change at exactly this tick is applied first, since its segment starts there.
    while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
        Advance(tempos_[next_].tick);
        tempo_ = tempos_[next_].microsecondsPerQuarter;
        ++next_;
    }
    return segmentSeconds_ + SecondsAtTempo(tick - segmentTick_);
}

void TickClock::Advance(std::uint64_t tick) {
    segmentSeconds_ += SecondsAtTempo(tick - segmentTick_);
    segmentTick_ = tick;
}

double TickClock::SecondsAtTempo(std::uint64_t ticks) const {
    // For example 480 ticks at 500000 µs a quarter, with 480 ticks a quarter, give 480 × 500000 /
    // (1e6 × 480) = 0.5 s.
    return static_cast<double>(ticks) * tempo_ / (1e6 * ticksPerQuarter_);
}

}  // namespace rondeka::midi
