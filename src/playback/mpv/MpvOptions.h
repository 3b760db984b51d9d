#pragma once
// How the libmpv media component is to play: what it does with the picture and the sound.

#include <string>
#include <utility>

namespace rondeka {

// How mpv draws the picture into the picture's window: its own OpenGL output through EGL on
// X11, the way the mpv player draws in an X session. mpv's window takes no pointer input (so
// clicks pass up to the picture's window) and never hides the cursor, which belong to the
// program. The start-up benchmark's anchor uses the same.
inline constexpr std::pair<const char*, const char*> kPictureOutputOptions[] = {
    {"gpu-api", "opengl"},
    {"gpu-context", "x11egl"},
    {"input-cursor", "no"},
    {"cursor-autohide", "no"},
};

struct MpvOptions {
    enum class Video {
        kRender,  // the picture is shown as the platform allows (see PictureOutput): mpv's video
                  // output draws into the picture's native window on X, the program draws mpv's
                  // frames on Wayland ("null" elsewhere: offscreen, minimal)
        kNull,    // decoded, timed and measured, never shown
    };
    Video video = Video::kRender;
    // mpv's audio output: empty for mpv's own probing; "null" plays silently.
    std::string audioOutput;
    // mpv's log messages of this level and above go to standard error ("v", "info", ...);
    // empty for none.
    std::string logLevel;
    // MIDI files are among those to play: the SoundFont is loaded on a thread of its own as
    // soon as the component is made, so that the first MIDI file opens as fast as the next.
    bool prepareMidi = false;
    // Null outputs do not wait for real time, so files play as fast as they decode (for
    // measuring the player, not for watching).
    bool untimed = false;
};

}  // namespace rondeka
