#pragma once
// One libmpv core and what the media component knows of it: the state machine that opens each
// file and carries out the transport calls, and the mirror of mpv's state that the program
// reads. The widget around it (MpvMediaComponent) shows the picture and the panels.
//
// libmpv runs its core on threads of its own; everything here happens on the GUI thread.
// mpv's wakeup callback only posts a drain of its event queue onto the GUI thread; the drain
// copies what each event carries into the mirror (pause, eof-reached, time-pos, duration,
// picture size), and the component's own events are raised only after the drain, since their
// handlers may open modal message boxes and so run nested event loops. Requests go out
// asynchronously, so the GUI thread never waits on the core, with one exception:
// StopShowingPicture waits until mpv has let go of the picture's window.
//
// When libmpv shows the picture, its video output needs the picture's window before a file
// starts: a file set earlier waits for ShowPictureIn (ReadyState stays 1 until it has opened).
//
// The file that follows (SetNextFileName) is appended to mpv's playlist once the current file
// has opened, so that mpv opens it ahead and plays on into it without a gap. The current file's
// end is then reported as usual, and the program's next SetFileName of that name takes over
// the file mpv already plays instead of loading it again. Whatever else the program sets drops
// it from mpv's playlist.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "playback/MediaComponent.h"

struct mpv_event;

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
};

class MpvSession {
public:
    // Runs a call later on the GUI thread. libmpv's wakeup callback posts through it from
    // libmpv's own threads, so it must be safe to call from any thread.
    using Poster = std::function<void(std::function<void()>)>;

    // Over the core the caller owns, which outlives the session: its wakeup is taken for the
    // session's lifetime. rendersPicture: mpv's video output shows the picture once it has the
    // picture's window (ShowPictureIn) or render context (ShowPictureThroughRenderer).
    MpvSession(MpvCore& core, bool rendersPicture, MpvSessionView& view, Poster post);
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    // Whether libmpv's video output shows the picture (in the window given to ShowPictureIn).
    bool RendersPicture() const { return rendersPicture_; }

    void SetEventSink(MediaEvents* sink) { sink_ = sink; }

    void SetFileName(const std::string& path);
    const std::string& FileName() const { return fileName_; }
    // The file to play after the current one unless another is set; empty: none.
    void SetNextFileName(const std::string& path);
    const std::string& NextFileName() const { return next_.path; }
    void SetPlayCount(int count);
    int PlayCount() const { return playCount_; }

    int CurrentState() const;
    int ReadyState() const;

    double Position() const { return file_.position; }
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

    // Handles every waiting event, then raises the component's events. libmpv's wakeup
    // callback posts it; tests call it once they have queued their events.
    void DrainEvents();

private:
    enum class Load {
        kNone,      // nothing was ever set
        kLoading,   // opening, or waiting for the picture's window before opening
        kFailed,    // could not be opened or decoded; stays so until another file is set
        kComplete,  // opened, picture size known
    };
    enum class VideoTrack { kUnknown, kPresent, kAbsent };

    // Everything that belongs to the file set last. Setting a file starts it afresh as a
    // whole; what outlives a file (mpv's pause, requests in flight, counters) is kept apart.
    struct FileState {
        Load load = Load::kNone;
        bool loadDeferred = false;  // waiting for the picture's window
        // mpv's id of the file: -1 until its loadfile answers.
        std::int64_t entryId = -1;
        bool loaded = false;     // mpv has opened it
        bool restarted = false;  // mpv has decoded its start and begun to play
        bool gone = false;       // mpv has unloaded it (it ended in a way keep-open cannot keep)
        bool endedWhileLoading = false;  // at its end before a picture was known
        bool openDeferred = false;       // opened before the program heard it was loading
        // mpv reports its last play ended. It counts as stopped once mpv has played out the
        // sound its output held and paused it there (keep-open): a file set before that would
        // cut the sound off.
        bool atEnd = false;
        VideoTrack videoTrack = VideoTrack::kUnknown;
        bool pictureKnown = false;
        // Stopped with the file kept: by Stop() or because its last play ended.
        bool stopped = false;
        // A seek was sent: mpv's positions from before it lands would undo the mirror.
        bool awaitingSeekEnd = false;
        // The mirror of mpv's reports on the file.
        double position = 0;
        double duration = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
    };

    // The file the program named to follow the current one, and what mpv reported of it
    // before the program took it over.
    struct NextFile {
        std::string path;  // empty: nothing follows
        bool appended = false;
        std::uint64_t serial = 0;  // of its append request
        int playCount = 1;         // the plays it was appended with
        FileState file{.load = Load::kLoading};
        // How it ended before the program took it over; -1: it has not.
        int endReason = -1;
        int endError = 0;
    };

    struct PendingEvent {
        enum class Kind { kOpenComplete, kError } kind;
        std::uint64_t generation;
        int code = 0;
        std::string text;
    };

    // The picture can be shown: a file waiting for it opens.
    void PictureReady();
    // From any of libmpv's threads: posts one drain onto the GUI thread.
    void OnWakeup();
    void DrainFromWakeup();

    // The URL mpv is given for a file.
    static std::string LoadableUrl(const std::string& path);
    void StartLoad();
    // loadfile for the current file; answers libmpv's result of queuing it.
    int SendLoadFile();
    // Hands the next file to mpv's playlist once the current file plays.
    void AppendNextWhenReady();
    // Takes the next file back out of mpv's playlist, its name kept.
    void WithdrawNext();
    // SetFileName of the next file once mpv has moved on to it: it becomes the current file
    // as it stands. Answers whether it did.
    bool TakeOverNext(const std::string& path);
    // The file mpv plays now, when it is the current or the next one.
    FileState* PlayingFile();
    void StopWhenPlayedOut(FileState& file);
    void SendPause(bool paused);
    void SendSeek(double seconds);
    void SendLoopCount();

    void HandleEvent(const mpv_event& event);
    void HandleCommandReply(const mpv_event& event);
    void HandleGetPropertyReply(const mpv_event& event);
    void HandlePropertyChange(const mpv_event& event);
    void HandleEndFile(std::int64_t entryId, int reason, int error);
    void HandleVideoParams(std::uint64_t generation, int error, int width, int height);
    void HandleVideoTrack(std::uint64_t generation, bool present);
    void RequestVideoOutParams();
    // The reads that follow the start of the current file.
    void RequestPictureReads();
    void CompleteOpenWhenReady();
    void CompleteOpen();
    void FailLoad(int code, const std::string& description);

    // Raising our own events: never from inside a drain, and a handler may re-enter.
    void QueueRaise();
    void RaisePendingEvents();
    void RaiseQueuedEvents();

    MpvSessionView& view_;
    const Poster post_;
    MpvCore& core_;
    std::atomic<bool> drainQueued_{false};
    bool raiseQueued_ = false;
    MediaEvents* sink_ = nullptr;

    // Whether mpv shows the picture, and whether the picture's window was given to it yet.
    const bool rendersPicture_;
    bool hasPictureWindow_ = false;

    // What the program set.
    std::string fileName_;
    int playCount_ = 1;

    FileState file_;
    NextFile next_;
    // generation_ counts the files set, so that replies and events of an earlier file are told
    // apart; loadSerial_ counts loadfile requests (only the last one's reply counts), and
    // appendSerial_ the appends of next files; startedEntryId_ is mpv's id of the file it
    // started last.
    std::uint64_t generation_ = 0;
    std::uint64_t loadSerial_ = 0;
    std::uint64_t appendSerial_ = 0;
    std::int64_t startedEntryId_ = -1;
    // mpv's pause as the program sees it, and as mpv last reported it. It carries over from
    // one file to the next.
    bool paused_ = false;
    bool mpvPaused_ = false;
    // Requests in flight whose effect the mirror already shows: mpv's reports from before
    // they took effect would undo it.
    int pauseRequestsInFlight_ = 0;
    int seeksInFlight_ = 0;
    // The duration mpv reported last, for whichever file: mpv reports a property only when its
    // value changes, so a file exactly as long as the one before may bring no report of its own.
    double reportedDuration_ = 0;

    // What the component's events last told the program.
    int reportedState_ = media_state::kNothingLoaded;
    int reportedReady_ = ready_state::kComplete;
    std::deque<PendingEvent> pending_;
    // Handlers of the component's events under way (they may run nested event loops).
    int raising_ = 0;
};

}  // namespace rondeka
