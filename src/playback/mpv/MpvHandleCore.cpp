#include "playback/mpv/MpvHandleCore.h"

#include <mpv/client.h>

#include <clocale>
#include <utility>

#include "core/errors/RuntimeError.h"
#include "playback/midi/MidiStreams.h"

namespace rondeka {

MpvHandleCore::MpvHandleCore(const MpvOptions& options) {
    // libmpv parses numbers with the C library and refuses any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (mpv_ == nullptr) throw RuntimeError(error_code::kMedia, "libmpv could not be created");
    try {
        // mpv never writes to the terminal itself (terminal=no below); its log comes through
        // the event queue when asked for.
        if (!options.logLevel.empty()) mpv_request_log_messages(mpv_, options.logLevel.c_str());
        // No picture until the picture has a window or render context to show it in
        // (ShowVideoIn, ShowVideoThroughRenderer).
        SetOption("vo", "null");
        if (options.video == MpvOptions::Video::kRender) {
            // Then mpv's own output draws into it. Where that cannot start, the files still
            // play, decoded but not shown.
            for (const auto& [name, value] : kPictureOutputOptions) SetOption(name, value);
        }
        // Decoding is done in software; no hardware decoder interop is probed for.
        SetOption("gpu-hwdec-interop", "no");
        // Left unset, mpv probes the machine's sound systems.
        if (!options.audioOutput.empty()) SetOption("ao", options.audioOutput);
        // A machine without a sound device still plays: sound goes nowhere instead of failing.
        SetOption("audio-fallback-to-null", "yes");
        if (options.untimed) {
            SetOption("untimed", "yes");
            SetOption("ao-null-untimed", "yes");
        }
        // Every file is untrusted, and nothing outside the program steers the player: no
        // configuration files, scripts, downloaders, on-screen controls or key bindings of its
        // own, no terminal, and no following of references (a playlist inside a "video").
        for (const char* off :
             {"config", "load-scripts", "ytdl", "osc", "load-stats-overlay", "load-osd-console",
              "input-default-bindings", "input-vo-keyboard", "terminal", "access-references"}) {
            SetOption(off, "no");
        }
        SetOption("osd-level", "0");  // the time panel is ours
        SetOption("idle", "yes");     // stays alive with nothing loaded
        // A file whose last play ended stays loaded, so that Run plays it again. mpv plays out
        // the sound its output holds before it pauses the file there.
        SetOption("keep-open", "yes");
        // The file that follows is opened ahead, and its sound joins the last sample of the
        // one before: the output stays open in its format and later files are converted to it
        // ("weak" would reopen it where the format changes, silent for about two seconds
        // through PulseAudio). A file loaded in place of another says "weak" for itself, so
        // the output takes the format of each file the program starts.
        SetOption("gapless-audio", "yes");
        SetOption("prefetch-playlist", "yes");
        if (mpv_initialize(mpv_) < 0) {
            throw RuntimeError(error_code::kMedia, "libmpv could not be initialised");
        }
        // MIDI has no decoder in libmpv: our own stream protocol synthesises it to PCM.
        if (!midi::RegisterMidiStreams(mpv_)) {
            throw RuntimeError(error_code::kMedia, "libmpv refused the MIDI stream protocol");
        }
    } catch (...) {
        mpv_terminate_destroy(mpv_);
        throw;
    }
    mpv_observe_property(mpv_, kPauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kEofProperty, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kTimePosProperty, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kDurationProperty, "duration", MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(mpv_, &MpvHandleCore::OnWakeup, this);
}

MpvHandleCore::~MpvHandleCore() {
    // No wakeup may reach a core being destroyed.
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    // The render context must go before the handle. Its owner stops rendering first, with its
    // OpenGL context current; this is the last resort.
    renderer_.reset();
    mpv_terminate_destroy(mpv_);
}

void MpvHandleCore::SetOption(const char* name, const std::string& value) {
    if (mpv_set_option_string(mpv_, name, value.c_str()) < 0) {
        throw RuntimeError(error_code::kMedia,
                           std::string("libmpv refused the option ") + name + "=" + value);
    }
}

void MpvHandleCore::SetWakeup(std::function<void()> wakeup) {
    // Once this returns, a wakeup under way has finished and none reaches the old receiver.
    std::lock_guard lock(wakeupMutex_);
    wakeup_ = std::move(wakeup);
    // libmpv wakes its client once and then not again until the queue is read: events that
    // came while no one listened are announced now, or they would never be.
    if (wakeup_) wakeup_();
}

void MpvHandleCore::OnWakeup(void* core) {
    // Runs on any of libmpv's threads.
    auto* self = static_cast<MpvHandleCore*>(core);
    std::lock_guard lock(self->wakeupMutex_);
    if (self->wakeup_) self->wakeup_();
}

std::string MpvHandleCore::ErrorText(int code) const { return mpv_error_string(code); }

int MpvHandleCore::LoadFile(std::uint64_t tag, const std::string& url,
                            const MpvCommand::Options& options) {
    return SendLoadFile(tag, url, "replace", options);
}

int MpvHandleCore::AppendFile(std::uint64_t tag, const std::string& url,
                              const MpvCommand::Options& options) {
    return SendLoadFile(tag, url, "append", options);
}

int MpvHandleCore::SendLoadFile(std::uint64_t tag, const std::string& url, const char* flags,
                                const MpvCommand::Options& options) {
    MpvCommand load("loadfile");
    load.Arg("url", url).Arg("flags", flags).Arg("options", options);
    return mpv_command_node_async(mpv_, tag, load.Node());
}

int MpvHandleCore::SetPause(std::uint64_t tag, bool paused) {
    int flag = paused ? 1 : 0;
    return mpv_set_property_async(mpv_, tag, "pause", MPV_FORMAT_FLAG, &flag);
}

int MpvHandleCore::Seek(std::uint64_t tag, double seconds) {
    MpvCommand seek("seek");
    seek.Arg("target", seconds).Arg("flags", "absolute+exact");
    return mpv_command_node_async(mpv_, tag, seek.Node());
}

int MpvHandleCore::SetLoopCount(std::uint64_t tag, int loops) {
    std::string text = std::to_string(loops);
    char* value = text.data();  // copied by libmpv before the call returns
    return mpv_set_property_async(mpv_, tag, "loop-file", MPV_FORMAT_STRING, &value);
}

int MpvHandleCore::GetVideoOutParams(std::uint64_t tag) {
    return mpv_get_property_async(mpv_, tag, "video-out-params", MPV_FORMAT_NODE);
}

int MpvHandleCore::GetVideoTrack(std::uint64_t tag) {
    return mpv_get_property_async(mpv_, tag, "vid", MPV_FORMAT_STRING);
}

int MpvHandleCore::ClearPlaylist() {
    const char* clear[] = {"playlist-clear", nullptr};
    return mpv_command_async(mpv_, 0, clear);
}

int MpvHandleCore::StopPlayback() {
    const char* stop[] = {"stop", nullptr};
    return mpv_command_async(mpv_, 0, stop);
}

int MpvHandleCore::ShowVideoIn(std::int64_t windowId) {
    // In this order: the output reads its window when it starts. A file playing now gets its
    // picture back at once.
    mpv_set_property_async(mpv_, 0, "wid", MPV_FORMAT_INT64, &windowId);
    const char* outputs = "gpu,null";
    return mpv_set_property_async(mpv_, 0, "vo", MPV_FORMAT_STRING, &outputs);
}

int MpvHandleCore::ShowVideoThroughRenderer() {
    // The program draws on the GUI thread: a frame is handed over when it is due rather than
    // ahead of time, so that drawing it never holds that thread up until then.
    double onTime = 0;
    mpv_set_property_async(mpv_, 0, "video-timing-offset", MPV_FORMAT_DOUBLE, &onTime);
    // Where no render context exists, the output falls back to "null".
    const char* outputs = "libmpv,null";
    return mpv_set_property_async(mpv_, 0, "vo", MPV_FORMAT_STRING, &outputs);
}

int MpvHandleCore::StopShowingVideo() {
    // Waits: mpv ends its output, and the window it made inside ours, before this returns.
    const char* null = "null";
    return mpv_set_property(mpv_, "vo", MPV_FORMAT_STRING, &null);
}

MpvRenderContext& MpvHandleCore::StartRendering(MpvRenderContext::ProcAddress procAddress,
                                                void* loaderData) {
    renderer_.reset();
    renderer_ = std::make_unique<MpvRenderContext>(mpv_, procAddress, loaderData);
    return *renderer_;
}

void MpvHandleCore::StopRendering() { renderer_.reset(); }

const mpv_event& MpvHandleCore::NextEvent() { return *mpv_wait_event(mpv_, 0); }

}  // namespace rondeka
