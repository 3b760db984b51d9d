#pragma once
// The MIDI songs the MIDI tests read: those in tests/playback/midi/songs, and the sample song.

#include <string>

namespace rondeka::midi {

// A file in tests/playback/midi/songs (written by scripts/make-midi-song.py through make-media.sh).
inline std::string MidiSongPath(const std::string& name) {
    return std::string(RONDEKA_MIDI_SONGS_DIR) + name;
}

// The sample song that ./run.sh plays, as a format 1 file of five tracks.
inline std::string SampleSongPath() { return std::string(RONDEKA_SAMPLES_DIR) + "05-song.mid"; }

}  // namespace rondeka::midi
