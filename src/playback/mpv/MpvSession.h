#pragma once
// One libmpv core and what the media component knows of it: the state machine that opens each
// file and carries out the transport calls, over mpv's events as typed values (MpvEvent), and
// the mirror of mpv's state that the program reads. The widget around it (MpvMediaComponent)
// shows the picture and the panels.
//
// libmpv runs its core on threads of its own; everything here happens on the GUI thread.
// mpv's wakeup callback only posts a drain of its event queue onto the GUI thread; the drain
// copies what each event carries into the mirror (pause, eof-reached, time-pos, duration,
// picture size), and the component's own events are raised only after the drain
// (MpvEventRaiser). Requests go out asynchronously, so the GUI thread never waits on the core,
// with one exception: StopShowingPicture waits until mpv has let go of the picture's window.
//
// When libmpv shows the picture, its video output needs the picture's window before a file
// starts: a file set earlier waits for ShowPictureIn (ReadyState stays 1 until it has opened).
//
// The file that follows (SetNextFileName, MpvNextFile) is appended to mpv's playlist once the
// current file has opened, so that mpv opens it ahead and plays on into it without a gap. The
// current file's end is then reported as usual, and the program's next SetFileName of that name
// takes over the file mpv already plays instead of loading it again. Whatever else the program
// sets drops it from mpv's playlist.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "playback/MediaComponent.h"
#include "playback/mpv/MpvEvent.h"
#include "playback/mpv/MpvEventRaiser.h"
#include "playback/mpv/MpvFileState.h"
#include "playback/mpv/MpvNextFile.h"

namespace rondeka {

class MpvCore;

// What the session asks of the widget that shows it.
class MpvSessionView {
public:
    virtual ~MpvSessionView() = default;
    // The picture size became known or changed. Called before OpenComplete is queued, so that
    // the program reads the fitted size in its handler.
    virtual void FitToPicture() = 0;
    // The file, its position or its duration changed.
    virtual void ShowPosition() = 0;
    // The position moves on without mpv reporting it (the sound of a file mpv has decoded to
    // its end still plays out): while moving, the view shows it again every so often.
    virtual void FollowPosition(bool moving) = 0;
};

// Seconds on a steady clock.
using MpvClock = std::function<double()>;

class MpvSession : private MpvRaisedSession {
public:
    // Over the core the caller owns, which outlives the session: its wakeup is taken for the
    // session's lifetime. rendersPicture: mpv's video output shows the picture once it has the
    // picture's window (ShowPictureIn) or render context (ShowPictureThroughRenderer). events:
    // where the component's own events go. post: runs a call later on the GUI thread; libmpv's
    // wakeup callback posts through it from libmpv's own threads. clock: for the position while
    // the sound plays out (empty: the system's steady clock).
    MpvSession(MpvCore& core, bool rendersPicture, MpvSessionView& view, MediaEvents& events,
               MpvPoster post, MpvClock clock = {});
    ~MpvSession() override;
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    void SetFileName(const std::string& path);
    const std::string& FileName() const { return fileName_; }
    // The file to play after the current one unless another is set; empty: none.
    void SetNextFileName(const std::string& path);
    void SetPlayCount(int count);
    int PlayCount() const { return playCount_; }

    int CurrentState() const override;
    int ReadyState() const override;

    // What is heard, in seconds from the start.
    double Position() const;
    void SetPosition(double seconds);
    double Duration() const { return file_.duration; }
    int PictureWidth() const { return file_.pictureWidth; }
    int PictureHeight() const { return file_.pictureHeight; }

    void Run();
    void Pause();
    void Stop();

    // The picture's native window exists: mpv's video output draws into it from now on, and a
    // file waiting for it opens now.
    void ShowPictureIn(std::int64_t windowId);
    // The same where the widget draws the picture itself: its render context exists (on the
    // handle), and mpv's output hands it the frames from now on.
    void ShowPictureThroughRenderer();
    // The picture's window or render context is about to be destroyed (its top-level window
    // closed, or the widget moved to another): mpv lets go of it before this returns, and the
    // file plays on unseen until ShowPictureIn or ShowPictureThroughRenderer.
    void StopShowingPicture();
    // The program ends: the picture goes for good, before its window does. Unlike
    // StopShowingPicture, mpv does not decode on for no one; no picture is shown again.
    void EndPicture();

    // Handles every waiting event, then raises the component's events. libmpv's wakeup
    // callback posts it; tests call it once they have queued their events.
    void DrainEvents();

    // The entries of mpv's own playlist, as mpv last reported them: the file playing, and the
    // one to follow once appended (for the benchmarks, which check that it stays so).
    int MpvPlaylistLength() const { return mpvPlaylistLength_; }

private:
    using Load = MpvFileState::Load;
    using Phase = MpvFileState::Phase;
    using Course = MpvFileState::Course;
    using VideoTrack = MpvFileState::VideoTrack;

    // The picture can be shown: a file waiting for it opens.
    void PictureReady();
    // From any of libmpv's threads: posts one drain onto the GUI thread.
    void OnWakeup();
    void DrainFromWakeup();

    void StartLoad();
    // Hands the next file to mpv's playlist once the current file plays.
    void AppendNextWhenReady();
    // Whether mpv has left the current file for the next one, or is about to.
    bool MpvLeftCurrent() const;
    // Takes the next file back out of mpv's playlist, its name kept.
    void WithdrawNext();
    // Nothing follows: the next file leaves mpv's playlist and is forgotten.
    void DropNext();
    // SetFileName of the next file once mpv has moved on to it: it becomes the current file
    // as it stands. Answers whether it did.
    bool TakeOverNext(const std::string& path);
    // mpv has played on into the next file: the entry it played leaves its playlist.
    void DropPlayedEntry();
    // The file mpv plays now, when it is the current or the next one.
    MpvFileState* PlayingFile();
    void StopWhenPlayedOut(MpvFileState& file);
    // Shows the position, and tells the view whether it moves on without mpv's reports.
    void ShowPosition();
    // The position stays where it is heard now (the sound pauses, or plays on from here).
    void HoldPosition();
    void SendPause(bool paused);
    void SendSeek(double seconds);

    // mpv's events, one handler for each kind.
    void Handle(const MpvFlagChanged& change);
    void Handle(const MpvNumberChanged& change);
    void Handle(const MpvReplied& reply);
    void Handle(const MpvPictureSizeRead& read);
    void Handle(const MpvVideoTrackRead& read);
    void Handle(const MpvFileStarted& start);
    void Handle(const MpvFileLoaded&);
    void Handle(const MpvPlaybackRestarted&);
    void Handle(const MpvVideoReconfigured&);
    void Handle(const MpvFileEnded& end);

    // The reads that follow the start of the current file.
    void RequestPictureReads();
    void RequestPictureSize();
    void CompleteOpenWhenReady();
    void CompleteOpen();
    void FailLoad(int code, const std::string& description);

    // MpvRaisedSession.
    std::uint64_t Generation() const override { return generation_; }
    bool ToldLoading() override;
    void AllHeard() override;

    MpvSessionView& view_;
    const MpvPoster post_;
    const MpvClock clock_;
    MpvCore& core_;
    std::atomic<bool> drainQueued_{false};
    MpvEventRaiser raiser_;

    // Whether mpv shows the picture, and whether the picture's window was given to it yet.
    const bool rendersPicture_;
    bool hasPictureWindow_ = false;

    // What the program set.
    std::string fileName_;
    int playCount_ = 1;

    MpvFileState file_;
    MpvNextFile next_;
    // generation_ counts the files set, so that replies and events of an earlier file are told
    // apart; loadSerial_ counts loadfile requests (only the last one's reply counts);
    // startedEntryId_ is mpv's id of the file it started last.
    std::uint64_t generation_ = 0;
    std::uint64_t loadSerial_ = 0;
    std::int64_t startedEntryId_ = -1;
    // The next file's entry when the program took it over before mpv reported its start
    // (the end of the file before came in an earlier drain); -1 otherwise.
    std::int64_t takenOverBeforeStartId_ = -1;
    // mpv's pause as the program sees it, and as mpv last reported it. It carries over from
    // one file to the next.
    bool paused_ = false;
    bool mpvPaused_ = false;
    // The program's own last request: a pause (Pause, Stop), or to play. mpv also pauses a file
    // by itself once its sound has played out at its end, and only that pause ends it.
    bool pausedByProgram_ = false;
    // Whether the view was told that the position moves on by itself.
    bool positionMoving_ = false;
    int mpvPlaylistLength_ = 0;
    // Requests in flight whose effect the mirror already shows: mpv's reports from before
    // they took effect would undo it.
    int pauseRequestsInFlight_ = 0;
    int seeksInFlight_ = 0;
    // The duration mpv reported last, for whichever file: mpv reports a property only when its
    // value changes, so a file exactly as long as the one before may bring no report of its own.
    double reportedDuration_ = 0;
};

}  // namespace rondeka
