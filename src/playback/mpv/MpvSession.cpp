#include "playback/mpv/MpvSession.h"

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "playback/midi/MidiStreams.h"
#include "playback/mpv/MpvCore.h"

namespace rondeka {

namespace {

// What an asynchronous request was for; its reply carries the kind in the low bits of its
// user data and the generation of the file it belongs to in the others (for loadfile and its
// appends, the serial of the request instead).
enum RequestKind : std::uint64_t {
    kPlainRequest = 0,
    kLoadRequest = 1,
    kPauseRequest = 2,
    kSeekRequest = 3,
    kVideoParamsRequest = 4,
    kVideoTrackRequest = 5,
    kAppendRequest = 6,
};
constexpr int kKindBits = 4;

std::uint64_t RequestTag(RequestKind kind, std::uint64_t generation) {
    return (generation << kKindBits) | kind;
}
RequestKind KindOf(std::uint64_t tag) {
    return static_cast<RequestKind>(tag & ((1u << kKindBits) - 1));
}
std::uint64_t GenerationOf(std::uint64_t tag) { return tag >> kKindBits; }

// Counts the calls under way for as long as one lasts.
class NestingCount {
public:
    explicit NestingCount(int& count) : count_(count) { ++count_; }
    ~NestingCount() { --count_; }
    NestingCount(const NestingCount&) = delete;
    NestingCount& operator=(const NestingCount&) = delete;

private:
    int& count_;
};

// Events handled in one drain before the GUI thread gets a turn again; a file played without
// waiting for real time reports its position very often.
constexpr int kMaxEventsPerDrain = 400;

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

}  // namespace

MpvSession::MpvSession(MpvCore& core, bool rendersPicture, MpvSessionView& view, Poster post)
    : view_(view), post_(std::move(post)), core_(core), rendersPicture_(rendersPicture) {
    core_.SetWakeup([this] { OnWakeup(); });
}

MpvSession::~MpvSession() { core_.SetWakeup(nullptr); }

void MpvSession::OnWakeup() {
    if (drainQueued_.exchange(true)) return;
    post_([this] { DrainFromWakeup(); });
}

// ---- Files and transport ----

void MpvSession::SetFileName(const std::string& path) {
    if (TakeOverNext(path)) return;
    // Loading replaces mpv's whole playlist; a file deferred for the picture's window must not
    // leave the next one to follow the file playing now.
    WithdrawNext();
    next_ = NextFile{};
    fileName_ = path;
    ++generation_;
    file_ = FileState{.load = Load::kLoading};
    view_.ShowPosition();
    // mpv's video output takes its window when the file starts; the window is made when the
    // picture is first shown.
    if (rendersPicture_ && !hasPictureWindow_) {
        file_.loadDeferred = true;
    } else {
        StartLoad();
    }
    QueueRaise();
}

std::string MpvSession::LoadableUrl(const std::string& path) {
    if (midi::IsMidiFile(path)) return midi::MidiStreamUrl(path);
    // A relative name must never be taken for a protocol ("x://...").
    if (!path.empty() && path.front() != '/') return "./" + path;
    return path;
}

void MpvSession::StartLoad() {
    file_.loadDeferred = false;
    // A file set plays, whatever mpv's pause was; mpv is unpaused once the file has taken the
    // place of the one before (see MPV_EVENT_START_FILE).
    paused_ = false;
    const int result = SendLoadFile();
    if (result < 0) FailLoad(result, core_.ErrorText(result));
}

int MpvSession::SendLoadFile() {
    // The options hold for this file only: its plays, and the audio output reopened in its
    // format where that differs (only the files that follow by themselves keep the output).
    // Its pause is not among them: mpv would put the pause from before it back when it ends,
    // and the file that follows would start paused.
    const MpvCommand::Options options{{"loop-file", std::to_string(playCount_ - 1)},
                                      {"gapless-audio", "weak"}};
    return core_.LoadFile(RequestTag(kLoadRequest, ++loadSerial_), LoadableUrl(fileName_), options);
}

void MpvSession::SetNextFileName(const std::string& path) {
    if (path == next_.path) return;
    WithdrawNext();
    next_.path = path;
    AppendNextWhenReady();
}

void MpvSession::AppendNextWhenReady() {
    // mpv would play on into it after a file that fails to open, or one still opening whose
    // end the program must see: only a file that plays gets a follower.
    if (next_.path.empty() || next_.appended) return;
    if (file_.load != Load::kComplete || file_.gone || file_.stopped) return;
    next_.appended = true;
    next_.playCount = playCount_;
    next_.serial = ++appendSerial_;
    // A refused append leaves it to the program's own load, as if none had been made.
    core_.AppendFile(RequestTag(kAppendRequest, next_.serial), LoadableUrl(next_.path),
                     {{"loop-file", std::to_string(next_.playCount - 1)}});
}

void MpvSession::WithdrawNext() {
    if (!next_.appended) return;
    if (file_.gone || startedEntryId_ == next_.file.entryId) {
        core_.StopPlayback();  // mpv has moved on to it, or is about to
    } else {
        core_.ClearPlaylist();  // the current file plays on
    }
    next_ = NextFile{.path = next_.path};
}

bool MpvSession::TakeOverNext(const std::string& path) {
    if (!next_.appended || next_.file.entryId < 0 || path != next_.path) return false;
    // Only once mpv has moved on to it: before, the file is loaded afresh as ever.
    if (!file_.gone && startedEntryId_ != next_.file.entryId) return false;

    NextFile next = std::move(next_);
    next_ = NextFile{};
    fileName_ = path;
    ++generation_;
    file_ = std::move(next.file);
    // A file set plays, as one loaded would.
    if (paused_ || mpvPaused_) SendPause(false);
    view_.ShowPosition();
    // What mpv reported of it so far counts from now on.
    if (next.endReason >= 0) {
        HandleEndFile(file_.entryId, next.endReason, next.endError);
    } else if (file_.restarted) {
        if (file_.stopped) file_.endedWhileLoading = true;
        RequestPictureReads();
    }
    QueueRaise();
    return true;
}

MpvSession::FileState* MpvSession::PlayingFile() {
    if (startedEntryId_ < 0) return nullptr;
    if (startedEntryId_ == file_.entryId) return &file_;
    if (next_.appended && startedEntryId_ == next_.file.entryId) return &next_.file;
    return nullptr;
}

void MpvSession::ShowPictureIn(std::int64_t windowId) {
    core_.ShowVideoIn(windowId);
    PictureReady();
}

void MpvSession::ShowPictureThroughRenderer() {
    core_.ShowVideoThroughRenderer();
    PictureReady();
}

void MpvSession::PictureReady() {
    hasPictureWindow_ = true;
    if (file_.loadDeferred) StartLoad();
}

void MpvSession::StopShowingPicture() {
    if (!hasPictureWindow_) return;
    hasPictureWindow_ = false;
    core_.StopShowingVideo();
}

void MpvSession::SetPlayCount(int count) {
    playCount_ = std::max(count, 1);
    // The file playing now follows too; later files get it with their own options, and a next
    // file handed to mpv with the old count is handed over again.
    if (file_.loaded && !file_.gone) SendLoopCount();
    if (next_.appended && next_.playCount != playCount_) {
        WithdrawNext();
        AppendNextWhenReady();
    }
}

void MpvSession::SendLoopCount() {
    core_.SetLoopCount(RequestTag(kPlainRequest, generation_), playCount_ - 1);
}

void MpvSession::SendPause(bool paused) {
    paused_ = paused;
    ++pauseRequestsInFlight_;
    if (core_.SetPause(RequestTag(kPauseRequest, generation_), paused) < 0) {
        --pauseRequestsInFlight_;
    }
}

void MpvSession::SendSeek(double seconds) {
    ++seeksInFlight_;
    file_.awaitingSeekEnd = true;
    if (core_.Seek(RequestTag(kSeekRequest, generation_), seconds) < 0) --seeksInFlight_;
}

int MpvSession::CurrentState() const {
    switch (file_.load) {
        case Load::kNone:
            return media_state::kNothingLoaded;
        case Load::kLoading:
        case Load::kFailed:
            return media_state::kStopped;
        case Load::kComplete:
            break;
    }
    if (file_.stopped) return media_state::kStopped;
    return paused_ ? media_state::kPaused : media_state::kRunning;
}

int MpvSession::ReadyState() const {
    return file_.load == Load::kLoading || file_.load == Load::kFailed ? ready_state::kLoading
                                                                       : ready_state::kComplete;
}

void MpvSession::Run() {
    if (file_.load == Load::kNone || file_.load == Load::kFailed) return;
    if (file_.stopped) {
        file_.stopped = false;
        file_.atEnd = false;  // until mpv reports the end again
        if (file_.gone) {
            SetFileName(fileName_);  // mpv let go of it: open it again
            return;
        }
        if (file_.loaded) {
            file_.position = 0;
            SendSeek(0);
        }
        SendPause(false);
    } else if (paused_) {
        SendPause(false);
    }
    view_.ShowPosition();
    QueueRaise();
}

void MpvSession::Pause() {
    if (file_.load == Load::kNone || file_.load == Load::kFailed || file_.stopped || paused_) {
        return;
    }
    SendPause(true);
    QueueRaise();
}

void MpvSession::Stop() {
    if (file_.load == Load::kNone || file_.load == Load::kFailed) return;
    file_.stopped = true;
    // Nothing follows a stopped file by itself.
    WithdrawNext();
    next_ = NextFile{};
    if (!file_.gone) {
        SendPause(true);
        if (file_.loaded) {
            file_.position = 0;
            SendSeek(0);
        }
    }
    view_.ShowPosition();
    QueueRaise();
}

void MpvSession::SetPosition(double seconds) {
    if (!file_.loaded || file_.gone) return;
    if (!(seconds > 0)) seconds = 0;
    if (file_.duration > 0 && seconds > file_.duration) seconds = file_.duration;
    // The mirror shows the new position at once, so a second step made before mpv has moved
    // starts from here.
    file_.position = seconds;
    SendSeek(seconds);
    view_.ShowPosition();
}

// ---- Events from mpv ----

void MpvSession::DrainFromWakeup() {
    drainQueued_.store(false);
    DrainEvents();
}

void MpvSession::DrainEvents() {
    for (int handled = 0;; ++handled) {
        if (handled == kMaxEventsPerDrain) {
            // Let the GUI thread breathe; the rest waits for the next turn.
            if (!drainQueued_.exchange(true)) post_([this] { DrainFromWakeup(); });
            break;
        }
        const mpv_event& event = core_.NextEvent();
        if (event.event_id == MPV_EVENT_NONE) break;
        HandleEvent(event);
    }
    view_.ShowPosition();
    RaisePendingEvents();
}

void MpvSession::HandleEvent(const mpv_event& event) {
    // Everything an event carries is read here: it is gone at the next NextEvent.
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY:
            HandleCommandReply(event);
            break;
        case MPV_EVENT_SET_PROPERTY_REPLY:
            if (KindOf(event.reply_userdata) == kPauseRequest) --pauseRequestsInFlight_;
            break;
        case MPV_EVENT_GET_PROPERTY_REPLY:
            HandleGetPropertyReply(event);
            break;
        case MPV_EVENT_START_FILE:
            startedEntryId_ =
                static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            // The file set has taken the place of the one before, which may have been left
            // paused (at its end, or by the program): it plays unless paused since.
            if (file_.entryId >= 0 && startedEntryId_ == file_.entryId && !file_.stopped &&
                !paused_ && (mpvPaused_ || pauseRequestsInFlight_ > 0)) {
                SendPause(false);
            }
            break;
        case MPV_EVENT_FILE_LOADED:
            if (FileState* playing = PlayingFile();
                playing != nullptr && playing->load != Load::kFailed && !playing->loaded) {
                playing->loaded = true;
                playing->duration = reportedDuration_;  // a later report corrects it
                // Paused or stopped while it was opening: it started playing all the same.
                if (playing == &file_ && (file_.stopped || paused_)) SendPause(true);
            }
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (seeksInFlight_ <= 0) file_.awaitingSeekEnd = false;
            if (FileState* playing = PlayingFile();
                playing != nullptr && playing->loaded && !playing->restarted) {
                // The start is decoded: the video output, if any, knows the picture now (a
                // next file's is asked for once the program has taken it over).
                playing->restarted = true;
                if (playing == &file_) RequestPictureReads();
            }
            break;
        case MPV_EVENT_VIDEO_RECONFIG:
            // The picture changed size, or came late: ask again (the reply is in order).
            if (file_.restarted && startedEntryId_ == file_.entryId) RequestVideoOutParams();
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            HandleEndFile(end->playlist_entry_id, end->reason, end->error);
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE:
            HandlePropertyChange(event);
            break;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* message = static_cast<const mpv_event_log_message*>(event.data);
            std::fprintf(stderr, "[mpv/%s] %s: %s", message->prefix, message->level, message->text);
            break;
        }
        default:
            break;
    }
}

void MpvSession::HandleCommandReply(const mpv_event& event) {
    const auto kind = KindOf(event.reply_userdata);
    if (kind == kSeekRequest) {
        // A refused seek brings no restart: mpv's positions count again at once.
        if (--seeksInFlight_ <= 0 && event.error < 0) file_.awaitingSeekEnd = false;
    } else if (kind == kLoadRequest && GenerationOf(event.reply_userdata) == loadSerial_) {
        if (event.error < 0) {
            FailLoad(event.error, core_.ErrorText(event.error));
        } else {
            const auto* reply = static_cast<const mpv_event_command*>(event.data);
            file_.entryId = MapInt(reply->result, "playlist_entry_id");
        }
    } else if (kind == kAppendRequest && next_.appended &&
               GenerationOf(event.reply_userdata) == next_.serial && event.error >= 0) {
        // A refused append keeps no id, and so is never taken over.
        const auto* reply = static_cast<const mpv_event_command*>(event.data);
        next_.file.entryId = MapInt(reply->result, "playlist_entry_id");
    }
}

void MpvSession::HandleGetPropertyReply(const mpv_event& event) {
    const auto kind = KindOf(event.reply_userdata);
    const auto generation = GenerationOf(event.reply_userdata);
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    if (kind == kVideoParamsRequest) {
        int width = 0, height = 0;
        if (event.error >= 0 && property->format == MPV_FORMAT_NODE) {
            const auto* params = static_cast<const mpv_node*>(property->data);
            width = static_cast<int>(MapInt(*params, "dw"));
            height = static_cast<int>(MapInt(*params, "dh"));
        }
        HandleVideoParams(generation, event.error, width, height);
    } else if (kind == kVideoTrackRequest) {
        bool present = false;
        if (event.error >= 0 && property->format == MPV_FORMAT_STRING) {
            const char* vid = *static_cast<char**>(property->data);
            present = vid != nullptr && std::strcmp(vid, "no") != 0;
        }
        HandleVideoTrack(generation, present);
    }
}

void MpvSession::HandlePropertyChange(const mpv_event& event) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    if (event.reply_userdata == MpvCore::kDurationProperty) {
        // mpv reports only changes: a file as long as the one before gets this at its open.
        // Unavailable (a stream without a length, or between files) counts as 0.
        reportedDuration_ = property->format == MPV_FORMAT_DOUBLE
                                ? std::max(0.0, *static_cast<double*>(property->data))
                                : 0.0;
        FileState* playing = PlayingFile();
        if (playing != nullptr && playing->loaded && !playing->gone) {
            playing->duration = reportedDuration_;
        }
        return;
    }
    if (property->format == MPV_FORMAT_FLAG) {
        const bool on = *static_cast<int*>(property->data) != 0;
        if (event.reply_userdata == MpvCore::kPauseProperty) {
            mpvPaused_ = on;
            // Reports from before the file opened are the previous file's.
            if (pauseRequestsInFlight_ <= 0 && file_.loaded) paused_ = on;
        }
        FileState* playing = PlayingFile();
        if (playing == nullptr || !playing->loaded || playing->gone) return;
        if (event.reply_userdata == MpvCore::kEofProperty) playing->atEnd = on;
        StopWhenPlayedOut(*playing);
    } else if (property->format == MPV_FORMAT_DOUBLE) {
        FileState* playing = PlayingFile();
        if (playing == nullptr || !playing->loaded || playing->gone) return;
        const double value = std::max(0.0, *static_cast<double*>(property->data));
        if (event.reply_userdata == MpvCore::kTimePosProperty &&
            (playing != &file_ || !file_.awaitingSeekEnd)) {
            playing->position = value;
        }
    }
}

void MpvSession::StopWhenPlayedOut(FileState& file) {
    // At its end, mpv plays out what its audio output holds and then pauses the file.
    if (!file.atEnd || !mpvPaused_ || file.stopped) return;
    file.stopped = true;
    if (&file == &file_ && file_.load == Load::kLoading && file_.restarted) {
        // Ask once more: still no picture means none can be decoded.
        file_.endedWhileLoading = true;
        RequestVideoOutParams();
    }
}

void MpvSession::HandleEndFile(std::int64_t entryId, int reason, int error) {
    if (next_.appended && entryId == next_.file.entryId && entryId >= 0) {
        // The next file ended before the program took it over: it hears of it then.
        if (reason != MPV_END_FILE_REASON_STOP && reason != MPV_END_FILE_REASON_QUIT) {
            next_.endReason = reason;
            next_.endError = error;
        }
        return;
    }
    if (entryId != file_.entryId || file_.entryId < 0) return;  // an earlier file making way
    switch (reason) {
        case MPV_END_FILE_REASON_ERROR:
            if (file_.load == Load::kLoading) {
                FailLoad(error, core_.ErrorText(error));
                return;
            }
            // Broke off while playing: report it, and the file counts as ended.
            pending_.push_back(
                {PendingEvent::Kind::kError, generation_, error, core_.ErrorText(error)});
            break;
        case MPV_END_FILE_REASON_REDIRECT:
            // A playlist posing as a media file; its entries are not followed.
            core_.ClearPlaylist();
            FailLoad(MPV_ERROR_UNKNOWN_FORMAT, "not a media file");
            return;
        case MPV_END_FILE_REASON_EOF:
            break;
        default:  // stopped or quitting: not the file's doing
            return;
    }
    file_.gone = true;
    file_.stopped = true;
    // Ended before it could be shown (keep-open keeps ordinary ends, so this is rare): tell the
    // program it opened, then that it stopped.
    if (file_.load == Load::kLoading) CompleteOpen();
}

void MpvSession::RequestVideoOutParams() {
    core_.GetVideoOutParams(RequestTag(kVideoParamsRequest, generation_));
}

void MpvSession::RequestPictureReads() {
    RequestVideoOutParams();
    core_.GetVideoTrack(RequestTag(kVideoTrackRequest, generation_));
}

void MpvSession::HandleVideoParams(std::uint64_t generation, int error, int width, int height) {
    if (generation != generation_) return;
    if (error >= 0 && width > 0 && height > 0) {
        const bool changed = width != file_.pictureWidth || height != file_.pictureHeight;
        file_.pictureWidth = width;
        file_.pictureHeight = height;
        file_.pictureKnown = true;
        file_.videoTrack = VideoTrack::kPresent;
        if (file_.load == Load::kComplete && changed) view_.FitToPicture();
    }
    CompleteOpenWhenReady();
}

void MpvSession::HandleVideoTrack(std::uint64_t generation, bool present) {
    if (generation != generation_) return;
    if (file_.videoTrack == VideoTrack::kUnknown) {
        file_.videoTrack = present ? VideoTrack::kPresent : VideoTrack::kAbsent;
    }
    CompleteOpenWhenReady();
}

void MpvSession::CompleteOpenWhenReady() {
    if (file_.load != Load::kLoading || !file_.restarted) return;
    // A video track whose size is not known yet completes at its next reconfiguration, unless
    // the file has ended without one (its header claims a picture that cannot be decoded).
    if (!file_.pictureKnown && file_.videoTrack != VideoTrack::kAbsent) {
        if (file_.endedWhileLoading && file_.videoTrack == VideoTrack::kPresent) {
            FailLoad(MPV_ERROR_NOTHING_TO_PLAY, "no picture could be decoded");
        }
        return;
    }
    CompleteOpen();
}

void MpvSession::CompleteOpen() {
    if (file_.load != Load::kLoading) return;
    // The program hears a file set is loading before it hears it opened; a file mpv had
    // opened ahead gets this far before that.
    if (reportedReady_ != ready_state::kLoading) {
        file_.openDeferred = true;
        return;
    }
    file_.openDeferred = false;
    file_.load = Load::kComplete;
    // A file that ended before its picture was known has none to fit to.
    if (file_.pictureKnown || file_.videoTrack == VideoTrack::kAbsent) view_.FitToPicture();
    pending_.push_back({PendingEvent::Kind::kOpenComplete, generation_, 0, {}});
    AppendNextWhenReady();
}

void MpvSession::FailLoad(int code, const std::string& description) {
    if (file_.load != Load::kLoading) return;
    file_.load = Load::kFailed;
    file_.loadDeferred = false;
    file_.gone = true;
    // mpv says only that loading failed; a MIDI file's own fault is told instead.
    pending_.push_back({PendingEvent::Kind::kError, generation_, code,
                        midi::DescribeMidiFailure(fileName_, description)});
}

// ---- Raising the component's events ----

void MpvSession::QueueRaise() {
    if (raiseQueued_) return;
    raiseQueued_ = true;
    post_([this] {
        raiseQueued_ = false;
        RaisePendingEvents();
    });
}

void MpvSession::RaiseQueuedEvents() {
    // Each event is taken off the queue before its handler runs: a handler that runs a nested
    // event loop may come back here, and must not see it again. An event of a file that has
    // since been replaced is dropped.
    while (!pending_.empty()) {
        PendingEvent event = std::move(pending_.front());
        pending_.pop_front();
        if (event.generation != generation_ || sink_ == nullptr) continue;
        if (event.kind == PendingEvent::Kind::kOpenComplete) {
            sink_->OpenComplete();
        } else {
            sink_->Error(event.code, event.text);
        }
    }
    // One StateChange for whatever changed since the last: a file that ended while it was
    // still opening changes only its ready state, and is reported as well.
    const int state = CurrentState();
    const int ready = ReadyState();
    if (state == reportedState_ && ready == reportedReady_) return;
    const int oldState = reportedState_;
    reportedState_ = state;
    reportedReady_ = ready;
    if (sink_ != nullptr) sink_->StateChange(oldState, state);
}

void MpvSession::RaisePendingEvents() {
    {
        const NestingCount nested(raising_);
        RaiseQueuedEvents();
        if (file_.openDeferred && reportedReady_ == ready_state::kLoading) {
            CompleteOpen();
            RaiseQueuedEvents();
        }
    }
    // mpv plays on into the next file when the current one ends; told of the end, the program
    // has taken it over or chosen otherwise, and then mpv must not play it.
    if (raising_ == 0 && file_.gone && next_.appended) {
        WithdrawNext();
        next_ = NextFile{};
    }
}

}  // namespace rondeka
