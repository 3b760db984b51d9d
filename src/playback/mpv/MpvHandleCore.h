#pragma once
// The one owner of a real libmpv handle: creates it, sets it up (options, the MIDI stream
// protocol, the observed properties), carries out the session's requests on it without ever
// waiting on its core, turns its events into typed ones (MpvEvent) and destroys it. It alone
// speaks mpv's wire protocol: the tags of requests and replies, the URL a file is handed over
// as, and the payloads of events. mpv's log, where asked for, it prints itself as it meets it.
// Where the program draws the picture itself (mpv's render API), the render context belongs
// to the handle too and goes before it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "playback/mpv/GraphicsDriverPreload.h"
#include "playback/mpv/MpvCore.h"
#include "playback/mpv/MpvOptions.h"
#include "playback/mpv/MpvRenderContext.h"

namespace rondeka {

// The URL mpv is given for a file: a MIDI song through the program's own stream protocol
// (libmpv has no decoder for it), a relative name made explicit so that it is never taken for
// a protocol ("x://..."), any other path as it is.
std::string LoadableUrl(const std::string& path);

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
    int LoadFile(std::uint64_t serial, const std::string& path,
                 const MpvCommand::Options& options) override;
    int AppendFile(std::uint64_t serial, const std::string& path,
                   const MpvCommand::Options& options) override;
    int SetPause(std::uint64_t serial, bool paused) override;
    int Seek(std::uint64_t serial, double seconds) override;
    int SetLoopCount(int loops) override;
    int ReadPictureSize(std::uint64_t serial) override;
    int ReadVideoTrack(std::uint64_t serial) override;
    int ClearPlaylist() override;
    int StopPlayback() override;
    int ShowVideoIn(std::int64_t windowId) override;
    int ShowVideoThroughRenderer() override;
    int StopShowingVideo() override;
    int DropVideo() override;
    std::string ErrorText(int code) const override;
    std::string DescribeFailure(const std::string& path,
                                const std::string& description) const override;
    std::optional<MpvEvent> NextEvent() override;

    // The render API: makes the render context the program draws the picture with (replacing
    // any before it) and destroys it. Both with the OpenGL context current; the video output
    // must have let go of it first (StopShowingVideo). Start throws RuntimeError
    // (error_code::kMedia) when mpv cannot draw with that OpenGL context.
    MpvRenderContext& StartRendering(MpvRenderContext::ProcAddress procAddress, void* loaderData);
    void StopRendering();

private:
    void SetOption(const char* name, const std::string& value);
    // loadfile with its flags ("replace", "append").
    int SendLoadFile(std::uint64_t tag, const std::string& path, const char* flags,
                     const MpvCommand::Options& options);
    // The typed event for one of mpv's, or nullopt for those the session does not read.
    static std::optional<MpvEvent> Translate(const mpv_event& event);
    static void PrintLogMessage(const mpv_event& event);
    static void OnWakeup(void* core);

    mpv_handle* mpv_ = nullptr;
    std::unique_ptr<MpvRenderContext> renderer_;
    // mpv's own video output draws into a window of the program's (ShowVideoIn): the first
    // video file loaded has the OpenGL driver loaded beside its opening.
    bool videoInWindow_ = false;
    GraphicsDriverPreload driverPreload_;
    // Guards wakeup_, which libmpv's threads read while the GUI thread may replace it.
    std::mutex wakeupMutex_;
    std::function<void()> wakeup_;
};

}  // namespace rondeka
