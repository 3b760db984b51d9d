/*
 * Serves a parsed MIDI song as a WAV file's bytes: OpenMidiWavStream reads and parses the file and
 * builds a MidiRenderer, and MidiWavStream answers reads at its offset, first from a fixed header,
 * then from the chunk of frames rendered last. Seek only moves the offset; Read renders a new
 * chunk when the frame asked for lies outside the kept one, so sequential reads continue the
 * synthesiser while jumps move it.
 */
#include "playback/midi/MidiWavStream.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "playback/midi/SoundFont.h"
#include "playback/midi/Synthesizer.h"

namespace rondeka::midi {

namespace {

// Frames rendered for one read that finds nothing ready: about a tenth of a second.
constexpr std::int64_t kChunkFrames = 4096;
// No real MIDI file comes near this; a bigger one is not read into memory.
constexpr std::streamoff kMaxFileBytes = 16 << 20;

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    // Opened at its end so that tellg gives the size before the bytes are read from the start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("the file cannot be read");
    const std::streamoff size = file.tellg();
    if (size < 0) throw std::runtime_error("the file cannot be read");
    if (size > kMaxFileBytes) throw MidiFormatError("too big for a MIDI file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw std::runtime_error("the file cannot be read");
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> WavHeader(int sampleRate, std::uint32_t dataSize) {
    std::vector<std::uint8_t> header;
    header.reserve(kWavHeaderSize);
    PutTag(header, "RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // samples, so 1000 data bytes give 1036.
    PutLittleEndian(header, 36 + dataSize, 4);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutLittleEndian(header, 16, 4);  // the size of the format chunk
    PutLittleEndian(header, 1, 2);   // PCM
    PutLittleEndian(header, 2, 2);   // channels
    PutLittleEndian(header, sampleRate, 4);
    // Bytes a second: at 44100 frames a second, 44100 × 4 = 176400.
    PutLittleEndian(header, sampleRate * kBytesPerFrame, 4);
    PutLittleEndian(header, kBytesPerFrame, 2);
    PutLittleEndian(header, 16, 2);  // bits a sample
    PutTag(header, "data");
    PutLittleEndian(header, dataSize, 4);
    return header;
}

MidiWavStream::MidiWavStream(std::unique_ptr<MidiRenderer> renderer)
    : renderer_(std::move(renderer)),
      dataSize_(renderer_->Song().lengthFrames * kBytesPerFrame),
      header_(WavHeader(renderer_->Song().sampleRate, static_cast<std::uint32_t>(dataSize_))),
      chunk_(2 * kChunkFrames) {}

std::int64_t MidiWavStream::Seek(std::int64_t offset) {
    if (offset < 0 || offset > Size()) return -1;
    offset_ = offset;
    return offset_;
}

std::int64_t MidiWavStream::Read(char* buffer, std::uint64_t size) {
    if (offset_ >= Size() || size == 0) return 0;
    // A read that starts in the header stops at the header's end, so no single read returns both
    // header and sample bytes.
    if (offset_ < kWavHeaderSize) {
        const auto count = std::min<std::int64_t>(kWavHeaderSize - offset_, size);
        std::memcpy(buffer, header_.data() + offset_, count);
        offset_ += count;
        return count;
    }
    const std::int64_t dataOffset = offset_ - kWavHeaderSize;
    // A read may start inside a frame: with dataOffset 10, frame 2 is wanted, a chunk rendered
    // from frame 2 starts at byte 8, and the copy begins 2 bytes into it.
    const std::int64_t frame = dataOffset / kBytesPerFrame;
    if (frame < chunkStart_ || frame >= chunkStart_ + chunkFrames_) RenderChunkAt(frame);
    const std::int64_t chunkEnd = (chunkStart_ + chunkFrames_) * kBytesPerFrame;
    // The copy stops at the chunk's end; the next read then renders the following chunk, which
    // continues without a MoveTo.
    const auto count = std::min<std::int64_t>(chunkEnd - dataOffset, size);
    const auto* samples = reinterpret_cast<const char*>(chunk_.data());
    std::memcpy(buffer, samples + (dataOffset - chunkStart_ * kBytesPerFrame), count);
    offset_ += count;
    return count;
}

void MidiWavStream::RenderChunkAt(std::int64_t frame) {
    if (renderer_->Position() != frame) renderer_->MoveTo(frame);
    chunkStart_ = frame;
    // The frame is below lengthFrames because offset_ is below Size, so the last chunk may be
    // shorter but is never empty.
    chunkFrames_ = std::min(kChunkFrames, renderer_->Song().lengthFrames - frame);
    renderer_->Render(chunk_.data(), chunkFrames_);
}

std::unique_ptr<MidiWavStream> OpenMidiWavStream(const std::string& path,
                                                 const std::vector<std::string>& soundFonts) {
    const std::vector<std::uint8_t> file = ReadWholeFile(path);
    // The file is parsed before the SoundFont is looked for, so a broken file reports its own
    // error even where no SoundFont is installed.
    auto song = std::make_shared<const MidiSong>(ParseMidiSong(file, kSampleRate));
    const std::optional<std::string> soundFont = FindSoundFont(soundFonts);
    if (!soundFont) throw std::runtime_error(NoSoundFontMessage(soundFonts));
    return std::make_unique<MidiWavStream>(std::make_unique<MidiRenderer>(song, *soundFont));
}

}  // namespace rondeka::midi
