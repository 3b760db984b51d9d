#pragma once
// The one owner of a real libmpv handle: creates it, sets it up (options, the MIDI stream
// protocol, the observed properties), carries out the session's requests on it without ever
// waiting on its core, and destroys it. Where the program draws the picture itself (mpv's
// render API), the render context belongs to the handle too and goes before it.

#include <functional>
#include <memory>
#include <mutex>

#include "playback/mpv/MpvCore.h"
#include "playback/mpv/MpvOptions.h"
#include "playback/mpv/MpvRenderContext.h"

namespace rondeka {

class MpvHandleCore : public MpvCore {
public:
    // Starts libmpv. The QApplication must exist already: this sets the numeric locale to "C",
    // which QApplication resets when it starts. Throws RuntimeError (error_code::kMedia) when
    // libmpv cannot be started.
    explicit MpvHandleCore(const MpvOptions& options);
    // Ends libmpv, its video output and the window that output made inside the picture's.
    ~MpvHandleCore() override;
    MpvHandleCore(const MpvHandleCore&) = delete;
    MpvHandleCore& operator=(const MpvHandleCore&) = delete;

    void SetWakeup(std::function<void()> wakeup) override;
    int LoadFile(std::uint64_t tag, const std::string& url,
                 const MpvCommand::Options& options) override;
    int AppendFile(std::uint64_t tag, const std::string& url,
                   const MpvCommand::Options& options) override;
    int SetPause(std::uint64_t tag, bool paused) override;
    int Seek(std::uint64_t tag, double seconds) override;
    int SetLoopCount(std::uint64_t tag, int loops) override;
    int GetVideoOutParams(std::uint64_t tag) override;
    int GetVideoTrack(std::uint64_t tag) override;
    int ClearPlaylist() override;
    int StopPlayback() override;
    int ShowVideoIn(std::int64_t windowId) override;
    int ShowVideoThroughRenderer() override;
    int StopShowingVideo() override;
    std::string ErrorText(int code) const override;
    const mpv_event& NextEvent() override;

    // The render API: makes the render context the program draws the picture with (replacing
    // any before it) and destroys it. Both with the OpenGL context current; the video output
    // must have let go of it first (StopShowingVideo). Start throws RuntimeError
    // (error_code::kMedia) when mpv cannot draw with that OpenGL context.
    MpvRenderContext& StartRendering(MpvRenderContext::ProcAddress procAddress, void* loaderData);
    void StopRendering();

private:
    void SetOption(const char* name, const std::string& value);
    // loadfile with its flags ("replace", "append").
    int SendLoadFile(std::uint64_t tag, const std::string& url, const char* flags,
                     const MpvCommand::Options& options);
    static void OnWakeup(void* core);

    mpv_handle* mpv_ = nullptr;
    std::unique_ptr<MpvRenderContext> renderer_;
    // Guards wakeup_, which libmpv's threads read while the GUI thread may replace it.
    std::mutex wakeupMutex_;
    std::function<void()> wakeup_;
};

}  // namespace rondeka
