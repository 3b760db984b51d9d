#pragma once
// What a sound server played, told apart by pitch: each stretch of a known tone heard, how
// much of it, and the silences between one tone and the next.
//
// The tone is followed period by period (from one rising zero crossing to the next); a
// period counts when its length matches a tone's and it is loud enough. A tone whose first
// or last period is damaged loses that whole period, so what is missing is never
// underestimated.

#include <cstdint>
#include <string>
#include <vector>

namespace rondeka::test {

// Mono signed 16-bit samples.
struct Recording {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// A raw little-endian recording as parec writes it.
Recording ReadRecording(const std::string& path, int rate);

struct HeardTone {
    int tone = -1;     // index into the frequencies
    double start = 0;  // seconds into the recording
    double end = 0;
    double heard = 0;    // seconds of its whole periods heard
    double dropout = 0;  // the longest silence inside it, seconds
};

struct ToneSequence {
    // The tones in the order heard; a tone the sound server broke off and resumed counts once.
    std::vector<HeardTone> tones;
    // The silence between each tone and the next, seconds (one fewer than the tones).
    std::vector<double> gaps;
    // The longest silence inside one tone: the sound server ran dry, and the run says nothing
    // about the player.
    double longestDropout = 0;
};

ToneSequence AnalyseTones(const Recording& recording, const std::vector<double>& frequencies);

// The silence at the end of a recording, seconds: once a player has stopped, a recording that
// ends in silence holds everything the sound server played.
double TrailingSilence(const Recording& recording);

}  // namespace rondeka::test
