/*
 * Finds the General MIDI SoundFont by trying a fixed list of paths in order, and builds the
 * message shown when none is usable.
 */
#include "playback/midi/SoundFont.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace rondeka::midi {

const std::vector<std::string>& DefaultSoundFontCandidates() {
    static const std::vector<std::string> candidates{
        "/usr/share/sounds/sf2/default-GM.sf2",     "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",       "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", "/usr/share/sounds/sf3/MuseScore_General.sf3",
    };
    return candidates;
}

std::optional<std::string> FindSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        // The error_code overload makes a missing or unreachable path a skip rather than an
        // exception; opening the file then checks that it can be read.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        if (std::ifstream(path, std::ios::binary).good()) return path;
    }
    return std::nullopt;
}

std::string NoSoundFontMessage(const std::vector<std::string>& candidates) {
    std::string message =
        "MIDI files need a General MIDI SoundFont (Debian package timgm6mb-soundfont or "
        "fluid-soundfont-gm), and none was found; looked for";
    // Each candidate is appended after a space, so the user sees every place looked at.
    for (const std::string& path : candidates) message += " " + path;
    return message;
}

}  // namespace rondeka::midi
