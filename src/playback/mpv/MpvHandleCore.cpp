#include "playback/mpv/MpvHandleCore.h"

#include <mpv/client.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/errors/RuntimeError.h"
#include "playback/midi/MidiStreams.h"

namespace rondeka {

namespace {

// How long destroying the handle waits for libmpv to end.
constexpr auto kTerminateWait = std::chrono::milliseconds(500);

// The properties mpv reports changes of; a change carries its row's place (from 1) as its
// user data.
struct ObservedProperty {
    MpvProperty property;
    const char* name;
    mpv_format format;  // MPV_FORMAT_FLAG or MPV_FORMAT_DOUBLE
};
constexpr ObservedProperty kObservedProperties[] = {
    {MpvProperty::kPause, "pause", MPV_FORMAT_FLAG},
    {MpvProperty::kEofReached, "eof-reached", MPV_FORMAT_FLAG},
    {MpvProperty::kTimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {MpvProperty::kDuration, "duration", MPV_FORMAT_DOUBLE},
    {MpvProperty::kPlaylistCount, "playlist-count", MPV_FORMAT_DOUBLE},
};

// What a request was, as its reply's user data tells it: the kind in the low bits, the
// session's serial in the others. Kind 0 marks a request whose reply nobody reads; the requests
// the session reads replies to (MpvRequest) come next, then the two reads after a start.
constexpr int kKindBits = 4;
constexpr std::uint64_t kKindMask = (std::uint64_t{1} << kKindBits) - 1;
constexpr std::uint64_t kUnread = 0;
constexpr std::uint64_t kLastRequest = static_cast<std::uint64_t>(MpvRequest::kSeek) + 1;
constexpr std::uint64_t kPictureSizeRead = kLastRequest + 1;
constexpr std::uint64_t kVideoTrackRead = kLastRequest + 2;

std::uint64_t Tag(std::uint64_t kind, std::uint64_t serial) { return (serial << kKindBits) | kind; }
std::uint64_t Tag(MpvRequest request, std::uint64_t serial) {
    return Tag(static_cast<std::uint64_t>(request) + 1, serial);
}
std::uint64_t KindOf(std::uint64_t tag) { return tag & kKindMask; }
std::uint64_t SerialOf(std::uint64_t tag) { return tag >> kKindBits; }

std::int64_t MapInt(const mpv_node& map, const char* key) {
    if (map.format != MPV_FORMAT_NODE_MAP) return 0;
    const mpv_node_list* list = map.u.list;
    for (int i = 0; i < list->num; ++i) {
        if (std::strcmp(list->keys[i], key) != 0) continue;
        const mpv_node& value = list->values[i];
        if (value.format == MPV_FORMAT_INT64) return value.u.int64;
        if (value.format == MPV_FORMAT_DOUBLE) return std::llround(value.u.double_);
    }
    return 0;
}

// A command's reply, or a property write's.
std::optional<MpvEvent> Reply(const mpv_event& event) {
    const std::uint64_t kind = KindOf(event.reply_userdata);
    if (kind == kUnread || kind > kLastRequest) return std::nullopt;
    MpvReplied reply{static_cast<MpvRequest>(kind - 1), SerialOf(event.reply_userdata), event.error,
                     -1};
    if (event.event_id == MPV_EVENT_COMMAND_REPLY && event.error >= 0 && event.data != nullptr) {
        reply.entryId =
            MapInt(static_cast<const mpv_event_command*>(event.data)->result, "playlist_entry_id");
    }
    return reply;
}

std::optional<MpvEvent> PropertyRead(const mpv_event& event) {
    const std::uint64_t tag = event.reply_userdata;
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool read = event.error >= 0 && property != nullptr;
    if (KindOf(tag) == kPictureSizeRead) {
        MpvPictureSizeRead size{SerialOf(tag), 0, 0};
        if (read && property->format == MPV_FORMAT_NODE) {
            const auto* params = static_cast<const mpv_node*>(property->data);
            size.width = static_cast<int>(MapInt(*params, "dw"));
            size.height = static_cast<int>(MapInt(*params, "dh"));
        }
        return size;
    }
    if (KindOf(tag) == kVideoTrackRead) {
        MpvVideoTrackRead track{SerialOf(tag), false};
        if (read && property->format == MPV_FORMAT_STRING) {
            const char* vid = *static_cast<char**>(property->data);
            track.present = vid != nullptr && std::strcmp(vid, "no") != 0;
        }
        return track;
    }
    return std::nullopt;
}

std::optional<MpvEvent> PropertyChange(const mpv_event& event) {
    const std::uint64_t row = event.reply_userdata;
    if (row < 1 || row > std::size(kObservedProperties)) return std::nullopt;
    const ObservedProperty& observed = kObservedProperties[row - 1];
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    if (observed.format == MPV_FORMAT_FLAG) {
        // An unavailable flag says nothing.
        if (property->format != MPV_FORMAT_FLAG) return std::nullopt;
        return MpvFlagChanged{observed.property, *static_cast<int*>(property->data) != 0};
    }
    MpvNumberChanged change{observed.property, std::nullopt};
    if (property->format == MPV_FORMAT_DOUBLE) change.value = *static_cast<double*>(property->data);
    return change;
}

MpvEndReason EndReasonOf(mpv_end_file_reason reason) {
    switch (reason) {
        case MPV_END_FILE_REASON_EOF:
            return MpvEndReason::kEof;
        case MPV_END_FILE_REASON_QUIT:
            return MpvEndReason::kQuit;
        case MPV_END_FILE_REASON_ERROR:
            return MpvEndReason::kError;
        case MPV_END_FILE_REASON_REDIRECT:
            return MpvEndReason::kRedirect;
        default:
            return MpvEndReason::kStop;
    }
}

}  // namespace

std::string LoadableUrl(const std::string& path) {
    if (midi::IsMidiFile(path)) return midi::MidiStreamUrl(path);
    if (!path.empty() && path.front() != '/') return "./" + path;
    return path;
}

MpvHandleCore::MpvHandleCore(const MpvOptions& options) {
    // First of all, so that the SoundFont loads while libmpv starts.
    if (options.prepareMidi) midi::PrepareMidiStreams();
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
        // A decoding thread for each core. libavcodec's own choice is one more than the cores,
        // and each of its threads keeps a picture of its own in flight (3 MB at 1080p) without
        // decoding any faster: the cores are shared with the video output's drawing.
        if (const unsigned cores = std::thread::hardware_concurrency(); cores > 0) {
            SetOption("vd-lavc-threads", std::to_string(cores));
        }
        // Left unset, mpv probes the machine's sound systems.
        if (!options.audioOutput.empty()) SetOption("ao", options.audioOutput);
        // A machine without a sound device still plays: sound goes nowhere instead of failing.
        SetOption("audio-fallback-to-null", "yes");
        if (options.untimed) {
            SetOption("untimed", "yes");
            SetOption("ao-null-untimed", "yes");
        }
        // Every file is untrusted, and nothing outside the program steers the player: no
        // configuration files, scripts (not even the built-in one for conditional profiles,
        // which would start a Lua interpreter that mpv_initialize waits for), downloaders,
        // on-screen controls or key bindings of its own, no terminal, and no following of
        // references (a playlist inside a "video").
        for (const char* off :
             {"config", "load-scripts", "load-auto-profiles", "ytdl", "osc", "load-stats-overlay",
              "load-osd-console", "input-default-bindings", "input-vo-keyboard", "terminal",
              "access-references"}) {
            SetOption(off, "no");
        }
        SetOption("osd-level", "0");  // the time panel is ours
        SetOption("idle", "yes");     // stays alive with nothing loaded
        // A file whose last play ended stays loaded, so that Run plays it again. mpv plays out
        // the sound its output holds before it pauses the file there.
        SetOption("keep-open", "yes");
        // The file that follows is opened ahead, and its sound joins the last sample of the
        // one before where both have the same format (rate, channels, sample format). Where
        // they differ, mpv plays out the sound before and reopens the output in the new
        // format, as its own player does: every file sounds at its own rate and channels
        // ("yes" would keep the first file's format for all that follow, and an 8 kHz output
        // cannot carry a 6 kHz tone).
        SetOption("gapless-audio", "weak");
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
    for (std::uint64_t row = 1; row <= std::size(kObservedProperties); ++row) {
        const ObservedProperty& observed = kObservedProperties[row - 1];
        mpv_observe_property(mpv_, row, observed.name, observed.format);
    }
    mpv_set_wakeup_callback(mpv_, &MpvHandleCore::OnWakeup, this);
}

MpvHandleCore::~MpvHandleCore() {
    // No wakeup may reach a core being destroyed.
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    // The render context must go before the handle. Its owner stops rendering first, with its
    // OpenGL context current; this is the last resort.
    renderer_.reset();
    // libmpv ends only once its threads have, and one that reads a file from a share that
    // stopped answering waits in the kernel until the share answers, perhaps for ever. The
    // handle is ended on a thread of its own, waited for a moment only (it takes a few
    // milliseconds): the program closes all the same, and that thread ends with the process.
    std::promise<void> ended;
    std::future<void> done = ended.get_future();
    try {
        std::thread([mpv = mpv_, ended = std::move(ended)]() mutable {
            mpv_terminate_destroy(mpv);
            ended.set_value();
        }).detach();
    } catch (const std::system_error&) {
        mpv_terminate_destroy(mpv_);
        return;
    }
    done.wait_for(kTerminateWait);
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

std::string MpvHandleCore::DescribeFailure(const std::string& path,
                                           const std::string& description) const {
    // mpv says only that loading failed; a MIDI song's own fault is told instead.
    return midi::DescribeMidiFailure(path, description);
}

int MpvHandleCore::LoadFile(std::uint64_t serial, const std::string& path,
                            const MpvCommand::Options& options) {
    const int result = SendLoadFile(Tag(MpvRequest::kLoad, serial), path, "replace", options);
    if (videoInWindow_ && NameSaysVideo(path)) driverPreload_.Start();
    return result;
}

int MpvHandleCore::AppendFile(std::uint64_t serial, const std::string& path,
                              const MpvCommand::Options& options) {
    return SendLoadFile(Tag(MpvRequest::kAppend, serial), path, "append", options);
}

int MpvHandleCore::SendLoadFile(std::uint64_t tag, const std::string& path, const char* flags,
                                const MpvCommand::Options& options) {
    MpvCommand::Options fileOptions = options;
    if (midi::IsMidiFile(path)) {
        // A MIDI file handed over ahead (the next one) has its SoundFont loaded meanwhile.
        midi::PrepareMidiStreams();
        // The stream is a WAV file of the program's own making: mpv is told so, rather than
        // trying every format on it and reading (that is, rendering) a second of sound to
        // learn what its header says.
        fileOptions.insert(fileOptions.end(), {{"demuxer", "lavf"},
                                               {"demuxer-lavf-format", "wav"},
                                               {"demuxer-lavf-probe-info", "no"}});
    }
    MpvCommand load("loadfile");
    load.Arg("url", LoadableUrl(path)).Arg("flags", flags).Arg("options", fileOptions);
    return mpv_command_node_async(mpv_, tag, load.Node());
}

int MpvHandleCore::SetPause(std::uint64_t serial, bool paused) {
    int flag = paused ? 1 : 0;
    return mpv_set_property_async(mpv_, Tag(MpvRequest::kPause, serial), "pause", MPV_FORMAT_FLAG,
                                  &flag);
}

int MpvHandleCore::Seek(std::uint64_t serial, double seconds) {
    MpvCommand seek("seek");
    seek.Arg("target", seconds).Arg("flags", "absolute+exact");
    return mpv_command_node_async(mpv_, Tag(MpvRequest::kSeek, serial), seek.Node());
}

int MpvHandleCore::SetLoopCount(int loops) {
    std::string text = std::to_string(loops);
    char* value = text.data();  // copied by libmpv before the call returns
    return mpv_set_property_async(mpv_, Tag(kUnread, 0), "loop-file", MPV_FORMAT_STRING, &value);
}

int MpvHandleCore::ReadPictureSize(std::uint64_t serial) {
    return mpv_get_property_async(mpv_, Tag(kPictureSizeRead, serial), "video-out-params",
                                  MPV_FORMAT_NODE);
}

int MpvHandleCore::ReadVideoTrack(std::uint64_t serial) {
    return mpv_get_property_async(mpv_, Tag(kVideoTrackRead, serial), "vid", MPV_FORMAT_STRING);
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
    videoInWindow_ = true;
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

int MpvHandleCore::DropVideo() {
    // Without a video track mpv ends its output at once and makes no new one; both calls wait.
    const char* no = "no";
    const int result = mpv_set_property(mpv_, "vid", MPV_FORMAT_STRING, &no);
    const char* null = "null";
    const int reset = mpv_set_property(mpv_, "vo", MPV_FORMAT_STRING, &null);
    return result < 0 ? result : reset;
}

MpvRenderContext& MpvHandleCore::StartRendering(MpvRenderContext::ProcAddress procAddress,
                                                void* loaderData) {
    renderer_.reset();
    renderer_ = std::make_unique<MpvRenderContext>(mpv_, procAddress, loaderData);
    return *renderer_;
}

void MpvHandleCore::StopRendering() { renderer_.reset(); }

std::optional<MpvEvent> MpvHandleCore::NextEvent() {
    // Everything an event carries is copied out here: it is gone at the next mpv_wait_event.
    for (;;) {
        const mpv_event& event = *mpv_wait_event(mpv_, 0);
        if (event.event_id == MPV_EVENT_NONE) return std::nullopt;
        if (std::optional<MpvEvent> typed = Translate(event)) return typed;
    }
}

std::optional<MpvEvent> MpvHandleCore::Translate(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
            return Reply(event);
        case MPV_EVENT_GET_PROPERTY_REPLY:
            return PropertyRead(event);
        case MPV_EVENT_PROPERTY_CHANGE:
            return PropertyChange(event);
        case MPV_EVENT_START_FILE:
            return MpvFileStarted{
                static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id};
        case MPV_EVENT_FILE_LOADED:
            return MpvFileLoaded{};
        case MPV_EVENT_PLAYBACK_RESTART:
            return MpvPlaybackRestarted{};
        case MPV_EVENT_VIDEO_RECONFIG:
            return MpvVideoReconfigured{};
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            return MpvFileEnded{end->playlist_entry_id, EndReasonOf(end->reason), end->error};
        }
        case MPV_EVENT_LOG_MESSAGE:
            PrintLogMessage(event);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void MpvHandleCore::PrintLogMessage(const mpv_event& event) {
    // Only asked for with RONDEKA_LOG (MpvOptions::logLevel); mpv's text ends its own line.
    const auto* message = static_cast<const mpv_event_log_message*>(event.data);
    std::fprintf(stderr, "[mpv/%s] %s: %s", message->prefix, message->level, message->text);
}

}  // namespace rondeka
