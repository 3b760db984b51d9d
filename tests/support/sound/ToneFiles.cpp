/*
 * Writes sine tones as 16-bit PCM WAV files and converts them to MP3 with the ffmpeg command.
 * WriteToneWav builds the RIFF header by hand, in plain or extensible form depending on the
 * channel count, and then writes the same sample to every channel of each frame.
 */
#include "ToneFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace rondeka::test {

namespace {

// Writes the low `bytes` bytes of value, least significant first.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Single quotes around a path for the shell.
std::string Quoted(const std::string& path) {
    // Each single quote becomes '\'' (close, escaped quote, reopen): a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

const std::vector<double>& ToneFrequencies() {
    // 44100 divided by 100, 90, 84, 75, 70, 63, 56, 50, 45 and 40 samples per period.
    static const std::vector<double> frequencies = {441, 490,   525, 588, 630,
                                                    700, 787.5, 882, 980, 1102.5};
    return frequencies;
}

void WriteToneWav(const std::string& path, double frequency, double seconds, ToneFormat format) {
    const auto rate = static_cast<std::uint32_t>(format.rate);
    const auto channels = static_cast<std::uint32_t>(format.channels);
    // Frame count is rounded: 2 s at 44100 gives 88200 frames.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t frameBytes = 2 * channels;
    // More than two channels need the extensible format, which names them: 5.1 for six.
    const bool extensible = channels > 2;
    const std::uint32_t formatBytes = extensible ? 40 : 16;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // 20 counts "WAVE", "fmt ", the format size field, "data" and the data size field; 2 s mono at
    // 44100 gives 20 + 16 + 176400 = 176436.
    PutLittleEndian(out, 20 + formatBytes + frames * frameBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, formatBytes, 4);
    PutLittleEndian(out, extensible ? 0xFFFE : 1, 2);  // extensible, or PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);               // frames per second
    PutLittleEndian(out, rate * frameBytes, 4);  // bytes per second
    PutLittleEndian(out, frameBytes, 2);
    PutLittleEndian(out, 16, 2);  // bits per sample
    if (extensible) {
        PutLittleEndian(out, 22, 2);    // the extension's size
        PutLittleEndian(out, 16, 2);    // valid bits
        PutLittleEndian(out, 0x3F, 4);  // front left, right, centre, LFE, back left, right
        // The sub-format: PCM.
        PutLittleEndian(out, 1, 4);
        for (const std::uint32_t part : {0x00100000u, 0xAA000080u, 0x719B3800u}) {
            PutLittleEndian(out, part, 4);
        }
    }
    out.write("data", 4);
    PutLittleEndian(out, frames * frameBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / rate);
        // A negative value wraps to its two's-complement bit pattern, so the bytes written read
        // back as the signed sample.
        const auto sample = static_cast<std::uint16_t>(std::lround(value * 32767));
        for (std::uint32_t c = 0; c < channels; ++c) PutLittleEndian(out, sample, 2);
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

void ConvertToMp3(const std::string& wavPath, const std::string& mp3Path) {
    const std::string command = "ffmpeg -nostdin -v error -y -i " + Quoted(wavPath) +
                                " -c:a libmp3lame -b:a 192k " + Quoted(mp3Path);
    // A nonzero status from the shell, including a missing ffmpeg, counts as failure.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

}  // namespace rondeka::test
