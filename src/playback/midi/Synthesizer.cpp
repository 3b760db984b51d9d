#include "playback/midi/Synthesizer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace rondeka::midi {

namespace {

// Frames rendered at a time while the effects die away.
constexpr std::int64_t kSilenceBlockFrames = 4096;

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

Synthesizer::Synthesizer(const std::string& soundFontPath)
    : soundFontPath_(soundFontPath), scratch_(new float[2 * kSilenceBlockFrames]) {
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

void Synthesizer::Silence() {
    fluid_synth_system_reset(synth_);
    // Rendering silence lets the tail die away until what is left rounds to nothing in 16
    // bits. A loud chord's reverb takes some three seconds; rendering effects alone is cheap
    // (a few milliseconds a second), and the loop ends as soon as the tail is gone.
    constexpr float kInaudible = 0.25f / 32768;
    constexpr int kMaxBlocks = 128;  // about twelve seconds
    float* block = scratch_.get();
    for (int i = 0; i < kMaxBlocks; ++i) {
        Write(block, kSilenceBlockFrames);
        float peak = 0;
        for (std::int64_t j = 0; j < 2 * kSilenceBlockFrames; ++j) {
            peak = std::max(peak, std::fabs(block[j]));
        }
        if (peak < kInaudible) break;
    }
    silent_ = true;
}

SynthesizerPool& SynthesizerPool::Shared() {
    static SynthesizerPool pool;
    return pool;
}

SynthesizerPool::~SynthesizerPool() {
    std::unique_lock lock(mutex_);
    WaitForWork(lock);
    lock.unlock();
    if (worker_.joinable()) worker_.join();
}

void SynthesizerPool::Prepare(const std::string& soundFontPath) {
    std::unique_lock lock(mutex_);
    if (working_ || (kept_ != nullptr && kept_->SoundFontPath() == soundFontPath)) return;
    StartWork(lock, soundFontPath, nullptr);
}

std::unique_ptr<Synthesizer> SynthesizerPool::Take(const std::string& soundFontPath) {
    std::unique_lock lock(mutex_);
    // What the pool's thread makes or silences now is most likely what is asked for.
    WaitForWork(lock);
    if (kept_ != nullptr && kept_->SoundFontPath() == soundFontPath) return std::move(kept_);
    lock.unlock();
    return std::make_unique<Synthesizer>(soundFontPath);
}

void SynthesizerPool::Give(std::unique_ptr<Synthesizer> synth) {
    std::unique_lock lock(mutex_);
    WaitForWork(lock);
    std::unique_ptr<Synthesizer> replaced = std::move(kept_);  // goes on leaving
    if (synth == nullptr) return;
    if (synth->Silent()) {
        kept_ = std::move(synth);
        return;
    }
    std::string soundFontPath = synth->SoundFontPath();
    StartWork(lock, std::move(soundFontPath), std::move(synth));
}

void SynthesizerPool::StartWork(std::unique_lock<std::mutex>& lock, std::string soundFontPath,
                                std::unique_ptr<Synthesizer> given) {
    working_ = true;
    // The thread before has done its work (working_ was false) and only ends now.
    std::thread finished = std::move(worker_);
    worker_ = std::thread([this, soundFontPath = std::move(soundFontPath),
                           given = std::move(given)]() mutable {
        std::unique_ptr<Synthesizer> ready;
        try {
            if (given != nullptr) {
                given->Silence();
                ready = std::move(given);
            } else {
                ready = std::make_unique<Synthesizer>(soundFontPath);
            }
        } catch (...) {
            // A SoundFont that cannot be loaded is reported by the Take that makes it again.
        }
        {
            const std::lock_guard done(mutex_);
            kept_ = std::move(ready);
            working_ = false;
        }
        workDone_.notify_all();
    });
    lock.unlock();
    if (finished.joinable()) finished.join();
}

void SynthesizerPool::WaitForWork(std::unique_lock<std::mutex>& lock) {
    workDone_.wait(lock, [this] { return !working_; });
}

}  // namespace rondeka::midi
