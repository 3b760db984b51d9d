#include "playback/midi/MidiTrack.h"

#include "playback/midi/ByteReader.h"

namespace rondeka::midi {

namespace {

int ChannelDataBytes(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The data bytes of a system common or real-time message, which a file recorded from a device
// may hold and which mean nothing to a synthesiser playing a song; -1 for the two undefined
// status bytes.
int SystemMessageDataBytes(std::uint8_t status) {
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 1;
        case 0xF2:  // song position
            return 2;
        case 0xF4:
        case 0xF5:
            return -1;
        default:  // tune request, and the real-time messages F8 to FE
            return 0;
    }
}

// Reads one track's events in order, as MidiTrack.h describes.
class TrackReader {
public:
    TrackReader(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& sysexBytes)
        : in_(body, "a track"), sysexBytes_(sysexBytes) {}

    MidiTrack Read() {
        std::uint64_t tick = 0;  // a sum of 28-bit times, one an event: it cannot overflow
        try {
            while (!in_.AtEnd()) {
                tick += in_.VariableLength();
                const bool goesOn = ReadEvent(tick);
                track_.endTick = tick;
                if (!goesOn) break;
            }
        } catch (const MidiFormatError&) {
            // The event that cannot be read is left out, and the track ends before it.
        }
        return std::move(track_);
    }

private:
    // Reads the event at tick; answers false when it ends the track.
    bool ReadEvent(std::uint64_t tick) {
        std::uint8_t status = in_.Peek();
        if (status & 0x80) {
            in_.Byte();
        } else if (runningStatus_ != 0) {
            status = runningStatus_;
        } else {
            throw MidiFormatError("data without a status byte");
        }
        if (status < 0xF0) {
            ReadChannelMessage(tick, status);
            return true;
        }
        // The standard has system exclusive and meta events cancel the running status, but
        // sequencers in use write a channel message's data right after them without its status
        // byte, and players in use read it on: a data byte there has no other meaning. So the
        // running status is kept across them.
        switch (status) {
            case 0xF0:
                ReadSystemExclusive(tick);
                return true;
            case 0xF7:  // a continued or raw message: not sent
                in_.Take(in_.VariableLength());
                return true;
            case 0xFF:
                return ReadMetaEvent(tick);
            default: {
                const int count = SystemMessageDataBytes(status);
                if (count < 0) throw MidiFormatError("an undefined status byte");
                for (int i = 0; i < count; ++i) Data();
                return true;
            }
        }
    }

    void ReadChannelMessage(std::uint64_t tick, std::uint8_t status) {
        runningStatus_ = status;
        MidiMessage message{.frame = 0, .status = status};
        message.data1 = Data();
        if (ChannelDataBytes(status) == 2) message.data2 = Data();
        track_.messages.push_back({tick, message});
    }

    void ReadSystemExclusive(std::uint64_t tick) {
        auto data = in_.Take(in_.VariableLength());
        if (!data.empty() && data.back() == 0xF7) data = data.first(data.size() - 1);
        MidiMessage message{.frame = 0, .status = 0xF0};
        message.sysexOffset = static_cast<std::uint32_t>(sysexBytes_.size());
        message.sysexLength = static_cast<std::uint32_t>(data.size());
        sysexBytes_.insert(sysexBytes_.end(), data.begin(), data.end());
        track_.messages.push_back({tick, message});
    }

    bool ReadMetaEvent(std::uint64_t tick) {
        const std::uint8_t type = in_.Byte();
        const auto data = in_.Take(in_.VariableLength());
        if (type == 0x2F) return false;  // end of track
        if (type == 0x51 && data.size() >= 3) {
            const std::uint32_t tempo = (data[0] << 16) | (data[1] << 8) | data[2];
            if (tempo > 0) track_.tempos.push_back({tick, tempo});
        }
        return true;
    }

    std::uint8_t Data() {
        const std::uint8_t data = in_.Byte();
        if (data & 0x80) throw MidiFormatError("a status byte where data belongs");
        return data;
    }

    ByteReader in_;
    std::vector<std::uint8_t>& sysexBytes_;
    MidiTrack track_;
    std::uint8_t runningStatus_ = 0;
};

}  // namespace

MidiTrack ReadMidiTrack(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& sysexBytes) {
    return TrackReader(body, sysexBytes).Read();
}

}  // namespace rondeka::midi
