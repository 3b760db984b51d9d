#pragma once
// Reads the numbers of a MIDI or RIFF file from a span, refusing to read past its end: a read
// that would throws MidiFormatError ("... is cut short").

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "playback/midi/MidiSong.h"

namespace rondeka::midi {

class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const char* what)
        : bytes_(bytes), what_(what) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    std::uint8_t Peek() {
        Need(1);
        return bytes_[pos_];
    }
    std::uint32_t BigEndian(int count) {
        Need(count);
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 8) | bytes_[pos_++];
        return value;
    }
    std::uint32_t LittleEndian32() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[pos_ + i];
        pos_ += 4;
        return value;
    }
    // A MIDI variable-length quantity: at most four bytes, seven bits each.
    std::uint32_t VariableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = Byte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) return value;
        }
        throw MidiFormatError(std::string(what_) + ": a length runs over four bytes");
    }
    bool Tag(const char (&tag)[5]) {
        if (Remaining() < 4 || std::memcmp(&bytes_[pos_], tag, 4) != 0) return false;
        pos_ += 4;
        return true;
    }
    std::span<const std::uint8_t> Take(std::size_t count) {
        Need(count);
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    void Need(std::size_t count) const {
        if (Remaining() < count) throw MidiFormatError(std::string(what_) + " is cut short");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    const char* what_;
};

}  // namespace rondeka::midi
