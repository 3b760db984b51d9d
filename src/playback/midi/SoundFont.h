#pragma once
// Where the General MIDI SoundFont comes from: the Debian packages that provide one
// (sf2-soundfont-gm and sf3-soundfont-gm: fluid-soundfont-gm, timgm6mb-soundfont,
// musescore-general-soundfont) install it under /usr/share/sounds and point the
// default-GM alternatives at the one chosen.

#include <optional>
#include <string>
#include <vector>

namespace rondeka::midi {

// The places looked at, in order: the alternatives first, then each package's own file.
const std::vector<std::string>& DefaultSoundFontCandidates();

// The first candidate that is a readable file.
std::optional<std::string> FindSoundFont(const std::vector<std::string>& candidates);

// What the user is told when no SoundFont was found.
std::string NoSoundFontMessage(const std::vector<std::string>& candidates);

}  // namespace rondeka::midi
