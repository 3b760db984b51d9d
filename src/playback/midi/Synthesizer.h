#pragma once
// A FluidSynth synthesiser with a SoundFont loaded, set up to render without a sound device;
// and the pool that keeps one such synthesiser between songs, since loading the SoundFont
// takes several times longer than opening a song.

#include <fluidsynth/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rondeka::midi {

constexpr int kSampleRate = 44100;

class Synthesizer {
public:
    // Throws std::runtime_error when the synthesiser cannot be made or the SoundFont loaded.
    explicit Synthesizer(const std::string& soundFontPath);
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // The FluidSynth synthesiser, to send a message to: from then on it no longer counts as
    // silent.
    fluid_synth_t* ForSending() {
        silent_ = false;
        return synth_;
    }
    const std::string& SoundFontPath() const { return soundFontPath_; }

    // Renders frames of interleaved left and right floats.
    void Write(float* out, std::int64_t frames);
    // The frames rendered since the synthesiser was made.
    std::int64_t FramesRendered() const { return framesRendered_; }

    // Back to the state of a new synthesiser for what comes next: every channel reset, and the
    // reverb and chorus left to die away (a reset silences the voices but leaves the effects
    // ringing with what played before; that tail would sound at the new place).
    void Silence();
    // Nothing sounds and every channel is as new: made, or silenced, and nothing sent since.
    bool Silent() const { return silent_; }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::string soundFontPath_;
    std::int64_t framesRendered_ = 0;
    bool silent_ = true;
    std::unique_ptr<float[]> scratch_;  // what Silence renders, and looks at
};

// Keeps one synthesiser between songs, ready for the next song with the same SoundFont: it
// holds at most one, so what stays in memory between songs is one SoundFont. The slow parts
// are done on a thread of the pool's own, off the thread that opens a song: loading the
// SoundFont ahead (Prepare) and silencing a synthesiser handed back (Give). Any thread may call
// it; a synthesiser is used by one thread at a time, the pool's while it works on it.
class SynthesizerPool {
public:
    static SynthesizerPool& Shared();

    SynthesizerPool() = default;
    // Waits for the work under way.
    ~SynthesizerPool();
    SynthesizerPool(const SynthesizerPool&) = delete;
    SynthesizerPool& operator=(const SynthesizerPool&) = delete;

    // Makes a synthesiser with this SoundFont on the pool's thread, unless one is kept or in
    // the making already, so that the next song finds it loaded.
    void Prepare(const std::string& soundFontPath);
    // The kept synthesiser when it has this SoundFont (once the pool's thread is done with
    // it), else a new one (which may throw).
    std::unique_ptr<Synthesizer> Take(const std::string& soundFontPath);
    // Keeps a synthesiser that is done with, in place of any kept before, and silences it on
    // the pool's thread; null keeps none.
    void Give(std::unique_ptr<Synthesizer> synth);

private:
    // On the pool's thread: silences the synthesiser given, or makes one with the SoundFont
    // when none is given; it is kept once ready. Called with the lock held and no work under
    // way; the lock is let go.
    void StartWork(std::unique_lock<std::mutex>& lock, std::string soundFontPath,
                   std::unique_ptr<Synthesizer> given);
    void WaitForWork(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable workDone_;
    std::unique_ptr<Synthesizer> kept_;
    bool working_ = false;
    std::thread worker_;
};

}  // namespace rondeka::midi
