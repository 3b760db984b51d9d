#pragma once
// MIDI files for libmpv: FFmpeg has no synthesiser, so a MIDI or RMI file is handed to mpv as
// a stream of our own protocol, which renders the song to WAV bytes as mpv reads them (see
// MidiWavStream). mpv's demuxer, audio output, timing and seeking then treat it like any
// sound file. mpv opens and reads the stream on its own threads; the GUI thread never
// renders.
//
// The path travels in the URL hex-encoded, so that any byte string (not UTF-8, holding "://",
// "?" or "%") names exactly its file and nothing else.

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct mpv_handle;

namespace rondeka::midi {

// Whether a path names a file to play as MIDI (by its extension, in any letter case).
bool IsMidiFile(std::string_view path);
// Those extensions, in upper case and without the dot.
const std::array<std::string_view, 4>& MidiExtensions();

// The URL that plays the MIDI file at path through the protocol, and back.
std::string MidiStreamUrl(std::string_view path);
std::optional<std::string> PathOfMidiStreamUrl(std::string_view url);

// Registers the protocol with an mpv core; answers false when mpv refuses it.
bool RegisterMidiStreams(mpv_handle* mpv);

// Loads the SoundFont on a thread of its own, so that the MIDI file that opens next finds it
// ready rather than waiting several times as long as the song takes to open. Nothing happens
// when it is loaded already or no SoundFont is installed (the song's open says so).
void PrepareMidiStreams();

// Why the MIDI file at path failed to open, the last time it did; otherwise `otherwise`.
// (mpv reports only that a stream could not be opened.)
std::string DescribeMidiFailure(const std::string& path, const std::string& otherwise);

}  // namespace rondeka::midi
