#pragma once
// Sound files whose pitch tells them apart, for checking what a sound server played: each tone
// has a whole number of samples per period at 44100 Hz and a whole number of periods in its
// length, so that every file starts and ends on a rising zero crossing and a gapless run of
// them is one unbroken wave.

#include <string>
#include <vector>

namespace rondeka::test {

constexpr int kToneRate = 44100;
constexpr double kToneSeconds = 2.0;

// Ten pitches from 441 Hz to 1102.5 Hz, at least 7 % apart.
const std::vector<double>& ToneFrequencies();

// A WAV file's sound format: frames a second, and channels (six are 5.1).
struct ToneFormat {
    int rate = kToneRate;
    int channels = 1;
};

// A 16-bit WAV file of a sine tone at half of full scale in every channel, starting at phase 0.
void WriteToneWav(const std::string& path, double frequency, double seconds = kToneSeconds,
                  ToneFormat format = {});

// The same sound as an MP3 file (through ffmpeg; LAME records its encoder delay and padding
// in the file, so that a decoder can give back exactly the samples encoded). Throws
// std::runtime_error when ffmpeg fails.
void ConvertToMp3(const std::string& wavPath, const std::string& mp3Path);

}  // namespace rondeka::test
