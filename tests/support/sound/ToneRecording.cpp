#include "ToneRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace rondeka::test {

namespace {

// How far a period's pitch may be from a tone's (the tones are at least 7 % apart).
constexpr double kPitchTolerance = 0.025;
// A period quieter than this peak is not the tone (the tones peak at half of full scale).
constexpr int kMinPeak = 4000;
// Shorter runs of one pitch are the noise of a change from one tone to the next.
constexpr int kMinPeriodsInRun = 5;

// Rising zero crossings, in samples, placed between the two samples around them. A run of
// zeros (silence) ends in one where the sound sets out upwards.
std::vector<double> RisingCrossings(const std::vector<std::int16_t>& x) {
    std::vector<double> crossings;
    for (size_t i = 1; i < x.size(); ++i) {
        const int a = x[i - 1];
        const int b = x[i];
        if (!((a < 0 && b >= 0) || (a == 0 && b > 0))) continue;
        const double at = static_cast<double>(i - 1) + static_cast<double>(-a) / (b - a);
        if (crossings.empty() || at - crossings.back() > 0.5) crossings.push_back(at);
    }
    return crossings;
}

std::optional<int> ToneOf(double frequency, const std::vector<double>& frequencies) {
    for (size_t k = 0; k < frequencies.size(); ++k) {
        if (std::abs(frequency - frequencies[k]) <= kPitchTolerance * frequencies[k]) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

struct Run {
    int tone;
    double start, end;  // samples
    int periods;
};

}  // namespace

Recording ReadRecording(const std::string& path, int rate) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording recording{rate, {}};
    recording.samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < recording.samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        recording.samples[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return recording;
}

ToneSequence AnalyseTones(const Recording& recording, const std::vector<double>& frequencies) {
    const std::vector<std::int16_t>& x = recording.samples;
    const std::vector<double> crossings = RisingCrossings(x);

    // Runs of whole periods of one tone, each period starting where the one before ended.
    std::vector<Run> runs;
    for (size_t i = 1; i < crossings.size(); ++i) {
        const double from = crossings[i - 1];
        const double to = crossings[i];
        const auto tone = ToneOf(recording.rate / (to - from), frequencies);
        int peak = 0;
        for (auto s = static_cast<size_t>(from); s <= static_cast<size_t>(to) && s < x.size();
             ++s) {
            peak = std::max(peak, std::abs(static_cast<int>(x[s])));
        }
        if (!tone || peak < kMinPeak) continue;
        if (!runs.empty() && runs.back().tone == *tone && runs.back().end == from) {
            runs.back().end = to;
            ++runs.back().periods;
        } else {
            runs.push_back({*tone, from, to, 1});
        }
    }

    ToneSequence sequence;
    const double rate = recording.rate;
    for (const Run& run : runs) {
        if (run.periods < kMinPeriodsInRun) continue;
        const double start = run.start / rate;
        const double end = run.end / rate;
        if (!sequence.tones.empty() && sequence.tones.back().tone == run.tone) {
            HeardTone& same = sequence.tones.back();
            same.dropout = std::max(same.dropout, start - same.end);
            sequence.longestDropout = std::max(sequence.longestDropout, same.dropout);
            same.end = end;
            same.heard += end - start;
            continue;
        }
        if (!sequence.tones.empty()) sequence.gaps.push_back(start - sequence.tones.back().end);
        sequence.tones.push_back({run.tone, start, end, end - start, 0});
    }
    return sequence;
}

double TrailingSilence(const Recording& recording) {
    // Quieter than this is silence (the null sink's monitor gives zeros when nothing plays).
    constexpr int kSilent = 64;
    std::size_t silent = 0;
    for (auto it = recording.samples.rbegin(); it != recording.samples.rend(); ++it) {
        if (std::abs(static_cast<int>(*it)) > kSilent) break;
        ++silent;
    }
    return recording.rate > 0 ? static_cast<double>(silent) / recording.rate : 0;
}

}  // namespace rondeka::test
