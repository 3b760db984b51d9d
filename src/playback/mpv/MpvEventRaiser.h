#pragma once
// Raises the media component's own events (OpenComplete, Error, StateChange) to the program,
// never from inside the drain of mpv's events and never from inside a call the program made:
// their handlers may set another file, or open a modal message box and so run a nested event
// loop that comes back here. Each event leaves the queue before its handler runs, an event of a
// file since replaced is dropped, and one StateChange tells whatever changed since the last.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "playback/MediaComponent.h"

namespace rondeka {

// Runs a call later on the GUI thread; must be safe to call from any thread.
using MpvPoster = std::function<void(std::function<void()>)>;

// What the raiser reads of the session, and tells it, as it raises.
class MpvRaisedSession {
public:
    virtual ~MpvRaisedSession() = default;
    // What the program reads in its handlers.
    virtual int CurrentState() const = 0;
    virtual int ReadyState() const = 0;
    // Counts the files set: events of an earlier one are dropped.
    virtual std::uint64_t Generation() const = 0;
    // The program was just told the file is loading: a file that opened before may complete
    // now. Answers whether that queued events.
    virtual bool ToldLoading() = 0;
    // The program has heard everything queued, and no handler is under way any more.
    virtual void AllHeard() = 0;
};

class MpvEventRaiser {
public:
    MpvEventRaiser(MpvRaisedSession& session, MediaEvents& events, MpvPoster post);
    MpvEventRaiser(const MpvEventRaiser&) = delete;
    MpvEventRaiser& operator=(const MpvEventRaiser&) = delete;

    void QueueOpenComplete(std::uint64_t generation);
    void QueueError(std::uint64_t generation, int code, std::string description);

    // Raises once the call under way has returned to the event loop (one posted raise at most).
    void RaiseLater();
    // Raises what is queued, then the StateChange.
    void Raise();

    // Whether the program was last told that the file is loading.
    bool ProgramKnowsLoading() const { return toldReady_ == ready_state::kLoading; }

private:
    struct Pending {
        enum class Kind { kOpenComplete, kError } kind;
        std::uint64_t generation;
        int code = 0;
        std::string description;
    };

    void RaiseQueued();

    MpvRaisedSession& session_;
    MediaEvents& events_;
    const MpvPoster post_;
    bool raiseQueued_ = false;
    std::deque<Pending> pending_;
    // What the program was told last.
    int toldState_ = media_state::kNothingLoaded;
    int toldReady_ = ready_state::kComplete;
    // Raises under way (their handlers may run nested event loops).
    int raising_ = 0;
};

}  // namespace rondeka
