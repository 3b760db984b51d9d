#include "playback/midi/Synthesizer.h"

#include <fluidsynth.h>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace rondeka::midi {

namespace {

void SilenceFluidSynthLog() {
    // FluidSynth writes its warnings to the terminal; the program reports failures itself.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

}  // namespace

Synthesizer::Synthesizer(const std::string& soundFontPath) : soundFontPath_(soundFontPath) {
    SilenceFluidSynthLog();
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) throw std::runtime_error("FluidSynth could not be started");
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    // One thread renders at a time, and nothing plays on a sound device of FluidSynth's own.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    // Only the instruments a song uses are read from the SoundFont, and nothing is locked in
    // memory: a full General MIDI SoundFont is some 150 MB, of which a song needs a few.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Louder than FluidSynth's quiet default, still with headroom for full chords.
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        delete_fluid_settings(settings_);
        throw std::runtime_error("FluidSynth could not be started");
    }
    if (fluid_synth_sfload(synth_, soundFontPath.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error("the SoundFont " + soundFontPath + " could not be loaded");
    }
}

Synthesizer::~Synthesizer() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void Synthesizer::Write(float* out, std::int64_t frames) {
    fluid_synth_write_float(synth_, static_cast<int>(frames), out, 0, 2, out, 1, 2);
    framesRendered_ += frames;
}

SynthesizerPool& SynthesizerPool::Shared() {
    static SynthesizerPool pool;
    return pool;
}

std::unique_ptr<Synthesizer> SynthesizerPool::Take(const std::string& soundFontPath) {
    {
        const std::lock_guard lock(mutex_);
        if (kept_ != nullptr && kept_->SoundFontPath() == soundFontPath) return std::move(kept_);
    }
    return std::make_unique<Synthesizer>(soundFontPath);
}

void SynthesizerPool::Give(std::unique_ptr<Synthesizer> synth) {
    std::unique_ptr<Synthesizer> replaced;
    const std::lock_guard lock(mutex_);
    replaced = std::exchange(kept_, std::move(synth));
}

}  // namespace rondeka::midi
