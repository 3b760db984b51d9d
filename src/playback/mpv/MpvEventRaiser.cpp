#include "playback/mpv/MpvEventRaiser.h"

#include <utility>

namespace rondeka {

namespace {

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

}  // namespace

MpvEventRaiser::MpvEventRaiser(MpvRaisedSession& session, MediaEvents& events, MpvPoster post)
    : session_(session), events_(events), post_(std::move(post)) {}

void MpvEventRaiser::QueueOpenComplete(std::uint64_t generation) {
    pending_.push_back({Pending::Kind::kOpenComplete, generation, 0, {}});
}

void MpvEventRaiser::QueueError(std::uint64_t generation, int code, std::string description) {
    pending_.push_back({Pending::Kind::kError, generation, code, std::move(description)});
}

void MpvEventRaiser::RaiseLater() {
    if (raiseQueued_) return;
    raiseQueued_ = true;
    post_([this] {
        raiseQueued_ = false;
        Raise();
    });
}

void MpvEventRaiser::Raise() {
    {
        const NestingCount nested(raising_);
        RaiseQueued();
        // The program hears a file set is loading before it hears it opened.
        if (ProgramKnowsLoading() && session_.ToldLoading()) RaiseQueued();
    }
    if (raising_ == 0) session_.AllHeard();
}

void MpvEventRaiser::RaiseQueued() {
    // Each event is taken off the queue before its handler runs: a handler that runs a nested
    // event loop may come back here, and must not see it again.
    while (!pending_.empty()) {
        Pending event = std::move(pending_.front());
        pending_.pop_front();
        if (event.generation != session_.Generation()) continue;
        if (event.kind == Pending::Kind::kOpenComplete) {
            events_.OpenComplete();
        } else {
            events_.Error(event.code, event.description);
        }
    }
    // One StateChange for whatever changed since the last: a file that ended while it was
    // still opening changes only its ready state, and is told as well.
    const int state = session_.CurrentState();
    const int ready = session_.ReadyState();
    if (state == toldState_ && ready == toldReady_) return;
    const int oldState = toldState_;
    toldState_ = state;
    toldReady_ = ready;
    events_.StateChange(oldState, state);
}

}  // namespace rondeka
