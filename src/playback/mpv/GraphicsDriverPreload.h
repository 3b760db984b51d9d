#pragma once
// Loads the system's OpenGL driver on a thread of its own while mpv opens the first video
// file, so that mpv's video output finds it loaded when it starts.
//
// The first video output of a run spends most of its start loading the driver (Mesa's, with
// the LLVM compiler its software renderer needs: about 100 ms here), after mpv has spent some
// 50 ms opening the file on its own threads while the GUI thread waits for the picture. Loaded
// meanwhile, it is off the first picture's way. It must not start earlier, while the GUI thread
// still builds its windows: glibc's dynamic loader holds one lock for a whole load, and Qt,
// which loads plugins as it builds, would wait for the driver instead of running beside it.
//
// The driver is loaded through EGL on a display of its own that needs no window system (Mesa's
// surfaceless platform), and kept loaded while this lives; where that platform is missing
// (another vendor's EGL), nothing is loaded and nothing is lost.
//
// Only for a file whose name says it holds a picture (NameSaysVideo): a file of sound alone
// never starts mpv's video output, and a driver once loaded stays loaded (Mesa's LLVM cannot be
// unloaded), about 50 MB of resident memory here that a program playing music would carry for
// nothing.

#include <string_view>
#include <thread>

namespace rondeka {

// Whether a file's name ends in a video container's extension (".avi", ".mp4", ".mkv", ...,
// in any case).
bool NameSaysVideo(std::string_view path);

class GraphicsDriverPreload {
public:
    GraphicsDriverPreload() = default;
    // Waits for a load still running, then lets the driver go (mpv's own use of it is counted
    // apart, and keeps it loaded as long as mpv needs it).
    ~GraphicsDriverPreload();
    GraphicsDriverPreload(const GraphicsDriverPreload&) = delete;
    GraphicsDriverPreload& operator=(const GraphicsDriverPreload&) = delete;

    // Starts the load; a second call does nothing.
    void Start();

private:
    std::thread thread_;
    // The EGL display the driver is loaded for, set by the thread and read once it has ended;
    // null when none could be initialised.
    void* display_ = nullptr;
};

}  // namespace rondeka
