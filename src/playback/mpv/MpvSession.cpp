#include "playback/mpv/MpvSession.h"

#include <mpv/client.h>  // libmpv's error codes, which the component's Error passes on

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "playback/mpv/MpvCore.h"

namespace rondeka {

namespace {

// Events handled in one drain before the GUI thread gets a turn again; a file played without
// waiting for real time reports its position very often.
constexpr int kMaxEventsPerDrain = 400;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

MpvSession::MpvSession(MpvCore& core, bool rendersPicture, MpvSessionView& view,
                       MediaEvents& events, MpvPoster post, MpvClock clock)
    : view_(view),
      post_(std::move(post)),
      clock_(clock ? std::move(clock) : MpvClock(SteadySeconds)),
      core_(core),
      raiser_(*this, events, post_),
      rendersPicture_(rendersPicture),
      next_(core) {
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
    DropNext();
    takenOverBeforeStartId_ = -1;  // a load replaces mpv's whole playlist
    fileName_ = path;
    ++generation_;
    file_ = MpvFileState{.load = Load::kLoading};
    ShowPosition();
    // mpv's video output takes its window when the file starts; the window is made when the
    // picture is first shown.
    if (rendersPicture_ && !hasPictureWindow_) {
        file_.phase = Phase::kWaitingForPicture;
    } else {
        StartLoad();
    }
    raiser_.RaiseLater();
}

void MpvSession::StartLoad() {
    file_.phase = Phase::kOpening;
    // A file set plays, whatever mpv's pause was; mpv is unpaused once the file has taken the
    // place of the one before (see Handle(MpvFileStarted)).
    paused_ = false;
    pausedByProgram_ = false;
    // The options hold for this file only: its plays. Its pause is not among them: mpv would
    // put the pause from before it back when it ends, and the file that follows would start
    // paused.
    const int result =
        core_.LoadFile(++loadSerial_, fileName_, {{"loop-file", std::to_string(playCount_ - 1)}});
    if (result < 0) FailLoad(result, core_.ErrorText(result));
}

void MpvSession::SetNextFileName(const std::string& path) {
    if (path == next_.Path()) return;
    WithdrawNext();
    next_.SetPath(path);
    AppendNextWhenReady();
}

void MpvSession::AppendNextWhenReady() {
    // mpv would play on into it after a file that fails to open, or one still opening whose
    // end the program must see: only a file that plays gets a follower.
    if (file_.load != Load::kComplete || file_.Gone() || file_.Stopped()) return;
    next_.Append(playCount_);
}

bool MpvSession::MpvLeftCurrent() const { return file_.Gone() || next_.IsEntry(startedEntryId_); }

void MpvSession::WithdrawNext() {
    // Stopped to keep it from playing, mpv holds no file any more: Run opens the current one
    // again, and nothing is sent for it.
    if (next_.Withdraw(MpvLeftCurrent())) file_.phase = Phase::kGone;
}

void MpvSession::DropNext() {
    WithdrawNext();
    next_.Forget();
}

bool MpvSession::TakeOverNext(const std::string& path) {
    std::optional<MpvNextFile::TakenOver> next = next_.TakeOver(path, MpvLeftCurrent());
    if (!next) return false;
    fileName_ = path;
    ++generation_;
    file_ = std::move(next->file);
    // Taken over between the end of the file before and its own start: the entry played
    // leaves mpv's playlist when it starts.
    if (startedEntryId_ != file_.entryId) takenOverBeforeStartId_ = file_.entryId;
    // A file set plays, as one loaded would.
    if (paused_ || mpvPaused_) SendPause(false);
    ShowPosition();
    // What mpv reported of it so far counts from now on.
    if (next->end) {
        Handle(*next->end);
    } else if (file_.phase == Phase::kStarted) {
        RequestPictureReads();
    }
    raiser_.RaiseLater();
    return true;
}

void MpvSession::DropPlayedEntry() {
    // mpv played on into the next file and keeps the entry it played in its playlist: only the
    // one playing stays, so that the playlist never grows, however many files follow.
    const bool playedOn = next_.IsEntry(startedEntryId_) ||
                          (startedEntryId_ >= 0 && startedEntryId_ == takenOverBeforeStartId_);
    if (!playedOn) return;
    takenOverBeforeStartId_ = -1;
    core_.ClearPlaylist();
}

MpvFileState* MpvSession::PlayingFile() {
    if (startedEntryId_ < 0) return nullptr;
    if (startedEntryId_ == file_.entryId) return &file_;
    return next_.WhilePlaying(startedEntryId_);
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
    if (file_.phase == Phase::kWaitingForPicture) StartLoad();
}

void MpvSession::StopShowingPicture() {
    if (!hasPictureWindow_) return;
    hasPictureWindow_ = false;
    core_.StopShowingVideo();
}

void MpvSession::EndPicture() {
    hasPictureWindow_ = false;
    core_.DropVideo();
}

void MpvSession::SetPlayCount(int count) {
    playCount_ = std::max(count, 1);
    // The file playing now follows too; later files get it with their own options, and a next
    // file handed to mpv with the old count is handed over again.
    if (file_.Opened()) core_.SetLoopCount(playCount_ - 1);
    if (next_.Appended() && next_.PlayCount() != playCount_) {
        WithdrawNext();
        AppendNextWhenReady();
    }
}

void MpvSession::SendPause(bool paused) {
    HoldPosition();
    paused_ = paused;
    pausedByProgram_ = paused;
    ++pauseRequestsInFlight_;
    if (core_.SetPause(generation_, paused) < 0) --pauseRequestsInFlight_;
}

void MpvSession::SendSeek(double seconds) {
    ++seeksInFlight_;
    file_.awaitingSeekEnd = true;
    if (core_.Seek(generation_, seconds) < 0) --seeksInFlight_;
}

double MpvSession::Position() const {
    if (file_.course != Course::kPlayingOut || paused_) return file_.position;
    // mpv reports nothing while the sound it decoded to the end plays out: the position moves
    // on with the sound, up to the end.
    const double heard = file_.position + std::max(0.0, clock_() - file_.positionAt);
    return file_.duration > 0 ? std::min(heard, file_.duration) : heard;
}

void MpvSession::HoldPosition() {
    file_.position = Position();
    file_.positionAt = clock_();
}

void MpvSession::ShowPosition() {
    view_.ShowPosition();
    const bool moving = file_.course == Course::kPlayingOut && !paused_;
    if (moving == positionMoving_) return;
    positionMoving_ = moving;
    view_.FollowPosition(moving);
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
    if (file_.Stopped()) return media_state::kStopped;
    return paused_ ? media_state::kPaused : media_state::kRunning;
}

int MpvSession::ReadyState() const {
    return file_.load == Load::kLoading || file_.load == Load::kFailed ? ready_state::kLoading
                                                                       : ready_state::kComplete;
}

void MpvSession::Run() {
    if (!file_.Playable()) return;
    if (file_.Stopped()) {
        file_.course = Course::kPlaying;  // until mpv reports the end again
        if (file_.Gone()) {
            SetFileName(fileName_);  // mpv let go of it: open it again
            return;
        }
        if (file_.Opened()) {
            file_.position = 0;
            SendSeek(0);
        }
        SendPause(false);
    } else if (paused_) {
        SendPause(false);
    }
    ShowPosition();
    raiser_.RaiseLater();
}

void MpvSession::Pause() {
    if (!file_.Playable() || file_.Stopped() || paused_) return;
    SendPause(true);
    ShowPosition();
    raiser_.RaiseLater();
}

void MpvSession::Stop() {
    if (!file_.Playable()) return;
    file_.course = Course::kStopped;
    // Nothing follows a stopped file by itself.
    DropNext();
    if (!file_.Gone()) {
        SendPause(true);
        if (file_.Opened()) {
            file_.position = 0;
            SendSeek(0);
        }
    }
    ShowPosition();
    raiser_.RaiseLater();
}

void MpvSession::SetPosition(double seconds) {
    if (!file_.Opened()) return;
    if (!(seconds > 0)) seconds = 0;
    if (file_.duration > 0 && seconds > file_.duration) seconds = file_.duration;
    // The mirror shows the new position at once, so a second step made before mpv has moved
    // starts from here.
    file_.position = seconds;
    file_.positionAt = clock_();
    SendSeek(seconds);
    ShowPosition();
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
        std::optional<MpvEvent> event = core_.NextEvent();
        if (!event) break;
        std::visit([this](const auto& typed) { Handle(typed); }, *event);
    }
    ShowPosition();
    raiser_.Raise();
}

void MpvSession::Handle(const MpvReplied& reply) {
    switch (reply.request) {
        case MpvRequest::kPause:
            --pauseRequestsInFlight_;
            break;
        case MpvRequest::kSeek:
            // A refused seek brings no restart: mpv's positions count again at once.
            if (--seeksInFlight_ <= 0 && reply.error < 0) file_.awaitingSeekEnd = false;
            break;
        case MpvRequest::kLoad:
            if (reply.serial != loadSerial_) break;  // replaced since
            if (reply.error < 0) {
                FailLoad(reply.error, core_.ErrorText(reply.error));
            } else {
                file_.entryId = reply.entryId;
            }
            break;
        case MpvRequest::kAppend:
            next_.OnAppended(reply);
            DropPlayedEntry();  // a short file may have ended before its follower's id came
            break;
    }
}

void MpvSession::Handle(const MpvFileStarted& start) {
    startedEntryId_ = start.entryId;
    DropPlayedEntry();
    // The file set has taken the place of the one before, which may have been left paused (at
    // its end, or by the program): it plays unless paused since.
    if (file_.entryId >= 0 && startedEntryId_ == file_.entryId && !file_.Stopped() && !paused_ &&
        (mpvPaused_ || pauseRequestsInFlight_ > 0)) {
        SendPause(false);
    }
}

void MpvSession::Handle(const MpvFileLoaded&) {
    MpvFileState* playing = PlayingFile();
    if (playing == nullptr || playing->phase != Phase::kOpening) return;
    playing->phase = Phase::kOpened;
    playing->duration = reportedDuration_;  // a later report corrects it
    // Paused or stopped while it was opening: it started playing all the same.
    if (playing == &file_ && (file_.Stopped() || paused_)) SendPause(true);
}

void MpvSession::Handle(const MpvPlaybackRestarted&) {
    if (seeksInFlight_ <= 0) file_.awaitingSeekEnd = false;
    MpvFileState* playing = PlayingFile();
    if (playing == nullptr || playing->phase != Phase::kOpened) return;
    // The start is decoded: the video output, if any, knows the picture now (a next file's is
    // asked for once the program has taken it over).
    playing->phase = Phase::kStarted;
    if (playing == &file_) RequestPictureReads();
}

void MpvSession::Handle(const MpvVideoReconfigured&) {
    // The picture changed size, or came late: ask again (the reply is in order).
    if (file_.phase == Phase::kStarted && startedEntryId_ == file_.entryId) RequestPictureSize();
}

void MpvSession::Handle(const MpvNumberChanged& change) {
    if (change.property == MpvProperty::kPlaylistCount) {
        mpvPlaylistLength_ = static_cast<int>(change.value.value_or(0));
        return;
    }
    if (change.property == MpvProperty::kDuration) {
        // mpv reports only changes: a file as long as the one before gets this at its open.
        // Unavailable (a stream without a length, or between files) counts as 0.
        reportedDuration_ = std::max(0.0, change.value.value_or(0.0));
        if (MpvFileState* playing = PlayingFile(); playing != nullptr && playing->Opened()) {
            playing->duration = reportedDuration_;
        }
        return;
    }
    MpvFileState* playing = PlayingFile();
    if (playing == nullptr || !playing->Opened() || !change.value) return;
    if (change.property != MpvProperty::kTimePos || (playing == &file_ && file_.awaitingSeekEnd)) {
        return;
    }
    const double position = std::max(0.0, *change.value);
    if (playing->course == Course::kPlayingOut) {
        playing->decodedEnd = position;  // not heard until the sound has played out
    } else {
        playing->position = position;
        playing->positionAt = clock_();
    }
}

void MpvSession::Handle(const MpvFlagChanged& change) {
    if (change.property == MpvProperty::kPause) {
        mpvPaused_ = change.on;
        // Reports from before the file opened are the previous file's.
        if (pauseRequestsInFlight_ <= 0 && file_.Opened()) paused_ = change.on;
    }
    MpvFileState* playing = PlayingFile();
    if (playing == nullptr || !playing->Opened()) return;
    if (change.property == MpvProperty::kEofReached) {
        if (change.on && playing->course == Course::kPlaying) {
            playing->course = Course::kPlayingOut;
            playing->decodedEnd.reset();
        }
        if (!change.on && playing->course == Course::kPlayingOut) {
            playing->course = Course::kPlaying;
        }
    }
    StopWhenPlayedOut(*playing);
}

void MpvSession::StopWhenPlayedOut(MpvFileState& file) {
    // At its end, mpv plays out what its audio output holds and then pauses the file by
    // itself. A pause the program asked for meanwhile is a pause: the rest of the sound plays
    // out once the file runs again, and then mpv pauses it at its end.
    if (file.course != Course::kPlayingOut || !mpvPaused_ || pausedByProgram_) return;
    file.course = Course::kEnded;
    if (file.decodedEnd) file.position = *file.decodedEnd;
    if (&file == &file_ && file_.load == Load::kLoading && file_.phase == Phase::kStarted) {
        // Ask once more: still no picture means none can be decoded.
        RequestPictureSize();
    }
}

void MpvSession::Handle(const MpvFileEnded& end) {
    if (next_.OnEnded(end)) return;  // the program hears of it once it takes the file over
    if (end.entryId != file_.entryId || file_.entryId < 0) return;  // an earlier file making way
    switch (end.reason) {
        case MpvEndReason::kError:
            if (file_.load == Load::kLoading) {
                FailLoad(end.error, core_.ErrorText(end.error));
                return;
            }
            // Broke off while playing: report it, and the file counts as ended.
            raiser_.QueueError(generation_, end.error, core_.ErrorText(end.error));
            break;
        case MpvEndReason::kRedirect:
            // A playlist posing as a media file; its entries are not followed.
            core_.ClearPlaylist();
            FailLoad(MPV_ERROR_UNKNOWN_FORMAT, "not a media file");
            return;
        case MpvEndReason::kEof:
            break;
        case MpvEndReason::kStop:
        case MpvEndReason::kQuit:
            return;  // not the file's doing
    }
    file_.phase = Phase::kGone;
    file_.course = Course::kEnded;
    // Ended before it could be shown (keep-open keeps ordinary ends, so this is rare): tell the
    // program it opened, then that it stopped.
    if (file_.load == Load::kLoading) CompleteOpen();
}

void MpvSession::RequestPictureSize() { core_.ReadPictureSize(generation_); }

void MpvSession::RequestPictureReads() {
    RequestPictureSize();
    core_.ReadVideoTrack(generation_);
}

void MpvSession::Handle(const MpvPictureSizeRead& read) {
    if (read.serial != generation_) return;
    if (read.width > 0 && read.height > 0) {
        const bool changed = read.width != file_.pictureWidth || read.height != file_.pictureHeight;
        file_.pictureWidth = read.width;
        file_.pictureHeight = read.height;
        file_.videoTrack = VideoTrack::kPresent;
        if (file_.load == Load::kComplete && changed) view_.FitToPicture();
    }
    CompleteOpenWhenReady();
}

void MpvSession::Handle(const MpvVideoTrackRead& read) {
    if (read.serial != generation_) return;
    if (file_.videoTrack == VideoTrack::kUnknown) {
        file_.videoTrack = read.present ? VideoTrack::kPresent : VideoTrack::kAbsent;
    }
    CompleteOpenWhenReady();
}

void MpvSession::CompleteOpenWhenReady() {
    if (file_.load != Load::kLoading || file_.phase != Phase::kStarted) return;
    // A video track whose size is not known yet completes at its next reconfiguration, unless
    // the file has ended without one (its header claims a picture that cannot be decoded).
    if (file_.pictureWidth == 0 && file_.videoTrack != VideoTrack::kAbsent) {
        if (file_.course == Course::kEnded && file_.videoTrack == VideoTrack::kPresent) {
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
    if (!raiser_.ProgramKnowsLoading()) {
        file_.openUntold = true;
        return;
    }
    file_.openUntold = false;
    file_.load = Load::kComplete;
    // A file that ended before its picture was known has none to fit to.
    if (file_.pictureWidth > 0 || file_.videoTrack == VideoTrack::kAbsent) view_.FitToPicture();
    raiser_.QueueOpenComplete(generation_);
    AppendNextWhenReady();
}

void MpvSession::FailLoad(int code, const std::string& description) {
    if (file_.load != Load::kLoading) return;
    file_.load = Load::kFailed;
    file_.phase = Phase::kGone;
    raiser_.QueueError(generation_, code, core_.DescribeFailure(fileName_, description));
}

// ---- Raising the component's events ----

bool MpvSession::ToldLoading() {
    if (!file_.openUntold) return false;
    CompleteOpen();
    return true;
}

void MpvSession::AllHeard() {
    // mpv plays on into the next file when the current one ends; told of the end, the program
    // has taken it over or chosen otherwise, and then mpv must not play it.
    if (file_.Gone() && next_.Appended()) DropNext();
}

}  // namespace rondeka
