#pragma once
// A FluidSynth synthesiser with a SoundFont loaded, set up to render without a sound device;
// and the pool that keeps one such synthesiser between songs, since loading the SoundFont
// takes several times longer than opening a song.

#include <fluidsynth/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace rondeka::midi {

constexpr int kSampleRate = 44100;

class Synthesizer {
public:
    // Throws std::runtime_error when the synthesiser cannot be made or the SoundFont loaded.
    explicit Synthesizer(const std::string& soundFontPath);
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    fluid_synth_t* get() const { return synth_; }
    const std::string& SoundFontPath() const { return soundFontPath_; }

    // Renders frames of interleaved left and right floats.
    void Write(float* out, std::int64_t frames);
    // The frames rendered since the synthesiser was made.
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::string soundFontPath_;
    std::int64_t framesRendered_ = 0;
};

// Keeps the synthesiser of the song that closed last, for the next song with the same
// SoundFont. It holds at most one, so what stays in memory between songs is one SoundFont.
class SynthesizerPool {
public:
    static SynthesizerPool& Shared();

    // The kept synthesiser when it has this SoundFont, else a new one (which may throw).
    std::unique_ptr<Synthesizer> Take(const std::string& soundFontPath);
    // Keeps a synthesiser that is done with, in place of any kept before.
    void Give(std::unique_ptr<Synthesizer> synth);

private:
    std::mutex mutex_;
    std::unique_ptr<Synthesizer> kept_;
};

}  // namespace rondeka::midi
