#pragma once
// A MIDI song served as the bytes of a WAV file, rendered as they are read: a 44-byte header
// that gives the exact length (so a demuxer knows the duration at once and can seek by byte
// position), then 16-bit stereo PCM. Rendering follows the reads: reading on from where the
// last read ended keeps playing, and a read anywhere else moves the synthesiser there first.
//
// One stream is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playback/midi/MidiRenderer.h"

namespace rondeka::midi {

constexpr int kWavHeaderSize = 44;
constexpr int kBytesPerFrame = 4;  // two channels of 16 bits

class MidiWavStream {
public:
    explicit MidiWavStream(std::unique_ptr<MidiRenderer> renderer);

    std::int64_t Size() const { return kWavHeaderSize + dataSize_; }
    // Answers the new offset, or -1 outside the stream.
    std::int64_t Seek(std::int64_t offset);
    // Reads up to size bytes at the offset and moves on; answers 0 at the end.
    std::int64_t Read(char* buffer, std::uint64_t size);

private:
    void RenderChunkAt(std::int64_t frame);

    std::unique_ptr<MidiRenderer> renderer_;
    std::int64_t dataSize_;
    std::vector<std::uint8_t> header_;
    std::int64_t offset_ = 0;
    // The frames rendered last, kept for reads that end inside a frame or go back a little.
    std::vector<std::int16_t> chunk_;
    std::int64_t chunkStart_ = 0;
    std::int64_t chunkFrames_ = 0;
};

// The WAV header of 16-bit stereo PCM at sampleRate with dataSize bytes of samples.
std::vector<std::uint8_t> WavHeader(int sampleRate, std::uint32_t dataSize);

// Reads and parses the MIDI or RMI file at path and makes its stream. Throws std::runtime_error
// (MidiFormatError for a broken file) with a message for the user.
std::unique_ptr<MidiWavStream> OpenMidiWavStream(const std::string& path,
                                                 const std::vector<std::string>& soundFonts);

}  // namespace rondeka::midi
