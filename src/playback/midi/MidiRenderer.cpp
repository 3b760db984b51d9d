#include "playback/midi/MidiRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "playback/midi/Synthesizer.h"

namespace rondeka::midi {

namespace {

// Frames rendered by one call into FluidSynth at most.
constexpr std::int64_t kMaxBlockFrames = 4096;
// The frames FluidSynth renders at a time (its FLUID_BUFSIZE).
constexpr std::int64_t kSynthBlockFrames = 64;

bool IsNoteMessage(const MidiMessage& message) {
    const std::uint8_t kind = message.status & 0xF0;
    return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

}  // namespace

MidiRenderer::MidiRenderer(std::shared_ptr<const MidiSong> song, const std::string& soundFontPath)
    : song_(std::move(song)),
      synth_(SynthesizerPool::Shared().Take(soundFontPath)),
      floats_(2 * kMaxBlockFrames) {
    // A synthesiser that played another song starts clean, as a new one would. The pool
    // silences the one it keeps ahead of time.
    if (!synth_->Silent()) synth_->Silence();
    KeepInStep(0);
}

MidiRenderer::~MidiRenderer() { SynthesizerPool::Shared().Give(std::move(synth_)); }

void MidiRenderer::Render(std::int16_t* out, std::int64_t frames) {
    const std::vector<MidiMessage>& messages = song_->messages;
    while (frames > 0) {
        SendDueMessages();
        const std::int64_t nextMessage = next_ < messages.size()
                                             ? messages[next_].frame
                                             : std::numeric_limits<std::int64_t>::max();
        const std::int64_t count = std::min({frames, nextMessage - position_, kMaxBlockFrames});
        // Rendered as floats and converted here: FluidSynth's own 16-bit output adds dither
        // noise, which would make silence hiss faintly and the same song render differently
        // depending on what was rendered before.
        WriteFloats(count);
        for (std::int64_t i = 0; i < 2 * count; ++i) {
            const float sample = std::clamp(floats_[i], -1.0f, 1.0f);
            *out++ = static_cast<std::int16_t>(std::lrint(sample * 32767.0f));
        }
        frames -= count;
        position_ += count;
    }
}

void MidiRenderer::MoveTo(std::int64_t frame) {
    const std::vector<MidiMessage>& messages = song_->messages;
    synth_->Silence();
    KeepInStep(frame);
    next_ = 0;
    for (; next_ < messages.size() && messages[next_].frame < frame; ++next_) {
        if (!IsNoteMessage(messages[next_])) Send(messages[next_]);
    }
    position_ = frame;
}

void MidiRenderer::WriteFloats(std::int64_t frames) { synth_->Write(floats_.data(), frames); }

void MidiRenderer::KeepInStep(std::int64_t frame) {
    // FluidSynth renders in blocks of its own and starts a message at the next block; going on
    // in step with a render from the very start makes each note start where it always does.
    const std::int64_t phase = synth_->FramesRendered() - frame;
    WriteFloats((kSynthBlockFrames - phase % kSynthBlockFrames) % kSynthBlockFrames);
}

void MidiRenderer::SendDueMessages() {
    const std::vector<MidiMessage>& messages = song_->messages;
    for (; next_ < messages.size() && messages[next_].frame <= position_; ++next_) {
        Send(messages[next_]);
    }
}

void MidiRenderer::Send(const MidiMessage& message) {
    // A message the SoundFont has no instrument for fails quietly, as on any synthesiser.
    fluid_synth_t* synth = synth_->ForSending();
    const int channel = message.status & 0x0F;
    switch (message.status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, message.data1);
            break;
        case 0x90:  // a velocity of 0 is a note off
            fluid_synth_noteon(synth, channel, message.data1, message.data2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, message.data1, message.data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, message.data1, message.data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, message.data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, message.data1);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth, channel, message.data1 | (message.data2 << 7));
            break;
        case 0xF0: {
            const auto* data =
                reinterpret_cast<const char*>(song_->sysexBytes.data() + message.sysexOffset);
            fluid_synth_sysex(synth, data, static_cast<int>(message.sysexLength), nullptr, nullptr,
                              nullptr, 0);
            break;
        }
    }
}

}  // namespace rondeka::midi
