#pragma once
// How the libmpv media component is to play: what it does with the picture and the sound.

#include <string>

namespace rondeka {

struct MpvOptions {
    enum class Video {
        kRender,  // libmpv draws into an OpenGL widget ("null" where the platform has no OpenGL
                  // widgets: QT_QPA_PLATFORM offscreen or minimal)
        kNull,    // decoded, timed and measured, never shown
    };
    Video video = Video::kRender;
    // mpv's audio output: empty for mpv's own probing; "null" plays silently.
    std::string audioOutput;
    // Null outputs do not wait for real time, so files play as fast as they decode (for
    // measuring the player, not for watching).
    bool untimed = false;
};

}  // namespace rondeka
