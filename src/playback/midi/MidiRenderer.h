#pragma once
// Plays a MidiSong through a FluidSynth synthesiser into 16-bit stereo PCM, from any frame.
//
// Moving to a frame resets the synthesiser (and lets its reverb die away) and sends again
// every message before that frame except the notes, so that programs, controllers, pitch bends and
// system exclusive settings are as they would be had the song played up to there. A note held
// across that frame stays silent until its next start, as in any MIDI sequencer.
//
// One renderer is used by one thread at a time; it may move between threads. Its synthesiser
// comes from, and goes back to, the shared SynthesizerPool.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playback/midi/MidiSong.h"

namespace rondeka::midi {

class Synthesizer;

class MidiRenderer {
public:
    // Throws std::runtime_error when the synthesiser cannot be made or the SoundFont loaded.
    MidiRenderer(std::shared_ptr<const MidiSong> song, const std::string& soundFontPath);
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer&) = delete;
    MidiRenderer& operator=(const MidiRenderer&) = delete;

    const MidiSong& Song() const { return *song_; }
    std::int64_t Position() const { return position_; }  // the next frame Render writes

    // Writes frames of interleaved left and right samples at the position, and moves on.
    void Render(std::int16_t* out, std::int64_t frames);
    void MoveTo(std::int64_t frame);

private:
    // Renders frames into floats_ (at most its size) and counts them.
    void WriteFloats(std::int64_t frames);
    // Renders what it takes for frame to fall where a render from the very start puts it.
    void KeepInStep(std::int64_t frame);
    void SendDueMessages();
    void Send(const MidiMessage& message);

    std::shared_ptr<const MidiSong> song_;
    std::unique_ptr<Synthesizer> synth_;
    std::vector<float> floats_;
    std::size_t next_ = 0;  // the first message not yet sent
    std::int64_t position_ = 0;
};

}  // namespace rondeka::midi
