#pragma once
// A FluidSynth synthesiser with a SoundFont loaded, set up to render without a sound device.

#include <fluidsynth/types.h>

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

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::string soundFontPath_;
};

}  // namespace rondeka::midi
