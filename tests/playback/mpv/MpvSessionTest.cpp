// The libmpv session's state machine, driven by typed mpv events of the test's own making: what
// the program is told, and what is asked of mpv, as files open, end, fail and are replaced. No
// files, no display, no waiting: a recorder stands in for libmpv.

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playback/mpv/MpvCore.h"
#include "playback/mpv/MpvHandleCore.h"
#include "playback/mpv/MpvSession.h"

namespace rondeka::test {
namespace {

// Stands in for libmpv: records each request, answers each with `answer`, and hands out the
// events the test queued.
class RecordingCore : public MpvCore {
public:
    struct Request {
        std::string name;  // the command or the property
        std::uint64_t serial = 0;
        std::string text;             // loadfile's path, pause's "yes" or "no"
        double number = 0;            // seek's target, loop-file's count
        MpvCommand::Options options;  // loadfile's per-file options
    };

    int LoadFile(std::uint64_t serial, const std::string& path,
                 const MpvCommand::Options& options) override {
        return Record({"loadfile", serial, path, 0, options});
    }
    int AppendFile(std::uint64_t serial, const std::string& path,
                   const MpvCommand::Options& options) override {
        return Record({"append", serial, path, 0, options});
    }
    int SetPause(std::uint64_t serial, bool paused) override {
        return Record({"pause", serial, paused ? "yes" : "no"});
    }
    int Seek(std::uint64_t serial, double seconds) override {
        return Record({"seek", serial, {}, seconds});
    }
    int SetLoopCount(int loops) override {
        return Record({"loop-file", 0, {}, static_cast<double>(loops)});
    }
    int ReadPictureSize(std::uint64_t serial) override {
        return Record({"video-out-params", serial});
    }
    int ReadVideoTrack(std::uint64_t serial) override { return Record({"vid", serial}); }
    int ClearPlaylist() override { return Record({"playlist-clear"}); }
    int StopPlayback() override { return Record({"stop"}); }
    int ShowVideoIn(std::int64_t windowId) override {
        return Record({"wid", 0, {}, static_cast<double>(windowId)});
    }
    int ShowVideoThroughRenderer() override { return Record({"vo", 0, "libmpv"}); }
    int StopShowingVideo() override { return Record({"vo", 0, "null"}); }
    int DropVideo() override { return Record({"vid", 0, "no"}); }
    void SetWakeup(std::function<void()> wakeup) override { this->wakeup = std::move(wakeup); }
    std::string ErrorText(int code) const override { return mpv_error_string(code); }
    std::string DescribeFailure(const std::string&, const std::string& description) const override {
        return description;
    }

    std::optional<MpvEvent> NextEvent() override {
        if (events.empty()) return std::nullopt;
        MpvEvent event = events.front();
        events.pop_front();
        return event;
    }

    // The last request of that name.
    const Request& Last(const std::string& name) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->name == name) return *it;
        }
        ADD_FAILURE() << "no " << name << " was requested";
        static const Request none;
        return none;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Request& request : requests) names.push_back(request.name);
        return names;
    }

    int answer = 0;
    std::function<void()> wakeup;
    std::vector<Request> requests;
    std::deque<MpvEvent> events;

private:
    int Record(Request request) {
        requests.push_back(std::move(request));
        return answer;
    }
};

// mpv's events, as the handle core hands them on.
MpvReplied LoadReply(std::uint64_t serial, std::int64_t entryId) {
    return {MpvRequest::kLoad, serial, 0, entryId};
}
MpvReplied AppendReply(std::uint64_t serial, std::int64_t entryId) {
    return {MpvRequest::kAppend, serial, 0, entryId};
}
MpvReplied Reply(MpvRequest request, std::uint64_t serial, int error = 0) {
    return {request, serial, error};
}
MpvFileEnded EndFile(std::int64_t entryId, MpvEndReason reason, int error = 0) {
    return {entryId, reason, error};
}
MpvFlagChanged Flag(MpvProperty property, bool on) { return {property, on}; }
MpvNumberChanged Number(MpvProperty property, std::optional<double> value) {
    return {property, value};
}
// The reads of the picture's size and of the video track, answered.
MpvPictureSizeRead PictureReply(std::uint64_t serial, int width, int height) {
    return {serial, width, height};
}
MpvPictureSizeRead UnavailableReply(std::uint64_t serial) { return {serial, 0, 0}; }
MpvVideoTrackRead TrackReply(std::uint64_t serial, const std::string& vid) {
    return {serial, vid != "no"};
}

// One ordered journal of what the program was told (with the state it read in its handler)
// and of what the session asked of its widget.
class Journal : public MediaEvents, public MpvSessionView {
public:
    void Watch(const MpvSession& session) { session_ = &session; }

    void StateChange(int oldState, int newState) override {
        Add("StateChange(" + std::to_string(oldState) + ", " + std::to_string(newState) +
            ") ready " + std::to_string(session_->ReadyState()));
        if (onStateChange) onStateChange();
    }
    void OpenComplete() override {
        Add("OpenComplete ready " + std::to_string(session_->ReadyState()) + " picture " +
            std::to_string(session_->PictureWidth()) + "x" +
            std::to_string(session_->PictureHeight()));
    }
    void Error(int scode, const std::string& description) override {
        Add("Error(" + std::to_string(scode) + ", " + description + ") ready " +
            std::to_string(session_->ReadyState()) + " state " +
            std::to_string(session_->CurrentState()));
    }
    void KeyDown(int, int) override {}
    void FitToPicture() override { Add("FitToPicture"); }
    void ShowPosition() override {}
    void FollowPosition(bool moving) override { following = moving; }

    std::vector<std::string> entries;
    // Whether the session asked the view to follow a position that moves on by itself.
    bool following = false;
    // The program's handler of StateChange, after the entry is made.
    std::function<void()> onStateChange;

private:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    const MpvSession* session_ = nullptr;
};

using Entries = std::vector<std::string>;
using Names = std::vector<std::string>;

// A session over a recorder, with its journal, and the calls it posted for later.
class SessionRig {
public:
    explicit SessionRig(bool rendersPicture = false)
        : session(
              core, rendersPicture, journal, journal,
              [this](std::function<void()> call) { posted.push_back(std::move(call)); },
              [this] { return now; }) {
        journal.Watch(session);
    }

    // Runs what the session posted for later, as the event loop would.
    void RunPosted() {
        while (!posted.empty()) {
            auto calls = std::move(posted);
            posted.clear();
            for (auto& call : calls) call();
        }
    }
    // Hands the events to the session as one drain of mpv's queue.
    void Drain(std::initializer_list<MpvEvent> events) {
        core.events.insert(core.events.end(), events);
        session.DrainEvents();
        ASSERT_TRUE(core.events.empty());
    }
    // Answers the last loadfile, and mpv opens the file and decodes its start.
    void Start(std::int64_t entryId) {
        Drain({LoadReply(core.Last("loadfile").serial, entryId), MpvFileStarted{entryId},
               MpvFileLoaded{}, Number(MpvProperty::kDuration, 4.0), MpvPlaybackRestarted{}});
    }
    // Answers the two reads that follow the start.
    void ShowPicture(int width, int height) {
        Drain({PictureReply(core.Last("video-out-params").serial, width, height),
               TrackReply(core.Last("vid").serial, "1")});
    }
    // Opens a file with a 160x120 picture, playing; the journal and the requests start afresh.
    void OpenPicture() {
        session.SetFileName("/media/clip.avi");
        RunPosted();
        Start(1);
        ShowPicture(160, 120);
        ASSERT_EQ(journal.entries.back(), "StateChange(0, 2) ready 4");
        journal.entries.clear();
        core.requests.clear();
    }

    RecordingCore core;
    Journal journal;
    std::vector<std::function<void()>> posted;
    double now = 100;  // the session's clock, seconds
    MpvSession session;
};

std::string ErrorEntry(int code, const std::string& text, int state = media_state::kStopped,
                       int ready = ready_state::kLoading) {
    return "Error(" + std::to_string(code) + ", " + text + ") ready " + std::to_string(ready) +
           " state " + std::to_string(state);
}

class MpvSessionTest : public testing::Test, protected SessionRig {};

TEST(MpvSessionOpenTest, AFileOpensWithItsPictureOrWithout) {
    // The two reads after the start answer in order; a picture that is not known yet comes with
    // mpv's next video reconfiguration.
    struct Case {
        const char* name;
        bool pictureAtStart;
        const char* vid;
        int width, height;  // the picture that arrives
    };
    const Case cases[] = {
        {"picture", true, "1", 160, 120},
        {"sound only", false, "no", 0, 0},
        {"picture comes late", false, "1", 176, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        RecordingCore& core = rig.core;
        MpvSession& session = rig.session;

        session.SetFileName("clip.avi");
        EXPECT_EQ(session.FileName(), "clip.avi");
        EXPECT_EQ(session.CurrentState(), media_state::kStopped);
        EXPECT_EQ(session.ReadyState(), ready_state::kLoading);
        // The program hears of it only once the call has returned.
        EXPECT_TRUE(rig.journal.entries.empty());
        rig.RunPosted();
        EXPECT_EQ(rig.journal.entries, Entries{"StateChange(-1, 0) ready 1"});

        // The name as set (the handle core makes it a URL), and one play.
        ASSERT_EQ(core.Names(), Names{"loadfile"});
        EXPECT_EQ(core.requests[0].text, "clip.avi");
        EXPECT_EQ(core.requests[0].options, (MpvCommand::Options{{"loop-file", "0"}}));

        rig.Start(5);
        ASSERT_EQ(core.Names(), (Names{"loadfile", "video-out-params", "vid"}));
        EXPECT_EQ(session.Duration(), 4.0);

        const MpvEvent params = c.pictureAtStart
                                    ? PictureReply(core.requests[1].serial, c.width, c.height)
                                    : UnavailableReply(core.requests[1].serial);
        rig.Drain({params, TrackReply(core.requests[2].serial, c.vid)});
        if (c.width > 0 && !c.pictureAtStart) {
            EXPECT_EQ(rig.journal.entries.size(), 1u) << "opened without its picture";
            rig.Drain({MpvVideoReconfigured{}});
            ASSERT_EQ(core.requests.size(), 4u);
            rig.Drain({PictureReply(core.requests[3].serial, c.width, c.height)});
        }
        const std::string picture = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(rig.journal.entries, (Entries{"StateChange(-1, 0) ready 1", "FitToPicture",
                                                "OpenComplete ready 4 picture " + picture,
                                                "StateChange(0, 2) ready 4"}));
    }
}

TEST(MpvLoadableUrlTest, AFileGoesToMpvAsAUrlThatNamesItAndNothingElse) {
    // A relative name is never taken for a protocol; a MIDI song goes through the program's
    // own stream protocol, since libmpv cannot decode it.
    EXPECT_EQ(LoadableUrl("clip.avi"), "./clip.avi");
    EXPECT_EQ(LoadableUrl("x://clip.avi"), "./x://clip.avi");
    EXPECT_EQ(LoadableUrl("/media/clip.avi"), "/media/clip.avi");
    EXPECT_EQ(LoadableUrl("/media/song.mid").rfind("rondeka-midi://", 0), 0u);
}

TEST_F(MpvSessionTest, AFileThatEndsBeforeItFinishesOpeningOpensThenEnds) {
    session.SetFileName("/media/blip.avi");
    RunPosted();
    Drain({LoadReply(core.Last("loadfile").serial, 1), MpvFileStarted{1}, MpvFileLoaded{},
           EndFile(1, MpvEndReason::kEof)});
    EXPECT_EQ(journal.entries,
              (Entries{"StateChange(-1, 0) ready 1", "OpenComplete ready 4 picture 0x0",
                       "StateChange(0, 0) ready 4"}));

    // mpv let go of it, so Run opens it again.
    journal.entries.clear();
    core.requests.clear();
    session.Run();
    ASSERT_EQ(core.Names(), Names{"loadfile"});
    EXPECT_EQ(core.requests[0].text, "/media/blip.avi");
    RunPosted();
    EXPECT_EQ(journal.entries, Entries{"StateChange(0, 0) ready 1"});
}

// A header that promises a picture no frame can fill (30000 x 30000): mpv plays the file to
// its end without ever knowing the picture. The file is unplayable, not loading for ever.
TEST_F(MpvSessionTest, AFileWhosePictureNeverComesFailsAtItsEnd) {
    session.SetFileName("/media/huge.avi");
    RunPosted();
    Start(1);
    Drain({UnavailableReply(core.Last("video-out-params").serial),
           TrackReply(core.Last("vid").serial, "1")});
    EXPECT_EQ(session.ReadyState(), ready_state::kLoading);

    Drain({Flag(MpvProperty::kEofReached, true), Flag(MpvProperty::kPause, true)});
    Drain({UnavailableReply(core.Last("video-out-params").serial)});
    ASSERT_FALSE(journal.entries.empty());
    EXPECT_EQ(journal.entries.back().rfind("Error(", 0), 0u) << journal.entries.back();
    EXPECT_EQ(session.ReadyState(), ready_state::kLoading);
}

TEST_F(MpvSessionTest, AFileEndsOnceItsSoundIsPlayedOutAndRunPlaysItAgain) {
    OpenPicture();
    // At the end of the file mpv still plays what its sound output holds; it pauses the file
    // (kept open) once that is done. A file set before then would cut the sound off.
    Drain({Number(MpvProperty::kTimePos, 4.0), Flag(MpvProperty::kEofReached, true)});
    EXPECT_EQ(session.CurrentState(), media_state::kRunning);
    EXPECT_TRUE(journal.entries.empty());
    Drain({Flag(MpvProperty::kPause, true)});
    EXPECT_EQ(journal.entries, Entries{"StateChange(2, 0) ready 4"});
    EXPECT_EQ(session.CurrentState(), media_state::kStopped);

    journal.entries.clear();
    session.Run();
    EXPECT_EQ(session.CurrentState(), media_state::kRunning);
    EXPECT_EQ(session.Position(), 0);
    ASSERT_EQ(core.Names(), (Names{"seek", "pause"}));
    EXPECT_EQ(core.requests[0].number, 0);
    EXPECT_EQ(core.requests[1].text, "no");
    RunPosted();
    EXPECT_EQ(journal.entries, Entries{"StateChange(0, 2) ready 4"});
}

// mpv reports a file's end once it has decoded it, while the sound its output holds still plays
// out (about 0.4 s through PulseAudio), and pauses the file by itself once that is heard. Here
// 3.6 s of a 4 s file are heard when mpv has decoded its end.
TEST_F(MpvSessionTest, ThePositionFollowsTheSoundAsItPlaysOutToTheEnd) {
    OpenPicture();
    Drain({Number(MpvProperty::kTimePos, 3.6)});
    now += 0.05;
    Drain({Flag(MpvProperty::kEofReached, true), Number(MpvProperty::kTimePos, 4.0)});
    EXPECT_NEAR(session.Position(), 3.65, 1e-9);
    EXPECT_TRUE(journal.following);
    now += 0.2;
    EXPECT_NEAR(session.Position(), 3.85, 1e-9);
    now += 0.3;
    EXPECT_EQ(session.Position(), 4.0);  // never past the end
    EXPECT_EQ(session.CurrentState(), media_state::kRunning);
    RunPosted();
    EXPECT_TRUE(journal.entries.empty());

    // Played out: mpv's own pause is the end.
    Drain({Flag(MpvProperty::kPause, true)});
    EXPECT_EQ(journal.entries, Entries{"StateChange(2, 0) ready 4"});
    EXPECT_EQ(session.Position(), 4.0);
    EXPECT_FALSE(journal.following);
}

TEST(MpvSessionPlayOutTest, APauseWhileTheSoundPlaysOutIsAPauseAndTheEndFollowsTheRun) {
    struct Case {
        const char* name;
        bool pausedFirst;  // paused just before mpv decoded the end, which it reports meanwhile
    };
    for (const Case& c : {Case{"paused as the end plays out", false},
                          Case{"paused just before mpv decoded the end", true}}) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        rig.OpenPicture();
        MpvSession& session = rig.session;
        rig.Drain({Number(MpvProperty::kTimePos, 3.6)});
        if (!c.pausedFirst) rig.Drain({Flag(MpvProperty::kEofReached, true)});
        rig.now += 0.12;
        session.Pause();
        const double held = session.Position();
        EXPECT_NEAR(held, c.pausedFirst ? 3.6 : 3.72, 1e-9);
        rig.Drain({Reply(MpvRequest::kPause, rig.core.Last("pause").serial),
                   Flag(MpvProperty::kPause, true)});
        if (c.pausedFirst) rig.Drain({Flag(MpvProperty::kEofReached, true)});
        rig.Drain({Number(MpvProperty::kTimePos, 4.0)});
        rig.now += 5;
        rig.RunPosted();
        // Paused where it was heard, for as long as it takes: not its end.
        EXPECT_EQ(rig.journal.entries, Entries{"StateChange(2, 1) ready 4"});
        EXPECT_EQ(session.CurrentState(), media_state::kPaused);
        EXPECT_EQ(session.Position(), held);
        EXPECT_FALSE(rig.journal.following);

        // Run: the rest of the sound plays out, then mpv pauses the file by itself, and that is
        // its end as ever.
        session.Run();
        rig.Drain({Reply(MpvRequest::kPause, rig.core.Last("pause").serial),
                   Flag(MpvProperty::kPause, false)});
        EXPECT_TRUE(rig.journal.following);
        rig.now += 0.1;
        EXPECT_NEAR(session.Position(), held + 0.1, 1e-9);
        rig.now += 0.3;
        rig.Drain({Flag(MpvProperty::kPause, true)});
        EXPECT_EQ(rig.journal.entries,
                  (Entries{"StateChange(2, 1) ready 4", "StateChange(1, 2) ready 4",
                           "StateChange(2, 0) ready 4"}));
        EXPECT_EQ(session.Position(), 4.0);
    }
}

TEST_F(MpvSessionTest, ThePlayCountGoesWithEachFileAndToTheOnePlaying) {
    session.SetPlayCount(2);
    EXPECT_EQ(session.PlayCount(), 2);
    session.SetFileName("/media/clip.avi");
    EXPECT_EQ(core.Last("loadfile").options, (MpvCommand::Options{{"loop-file", "1"}}));
    Start(1);
    // The file playing follows a new count at once; less than one play means one.
    core.requests.clear();
    session.SetPlayCount(0);
    EXPECT_EQ(session.PlayCount(), 1);
    ASSERT_EQ(core.Names(), Names{"loop-file"});
    EXPECT_EQ(core.requests[0].number, 0);
}

TEST_F(MpvSessionTest, EachFileHasItsDurationThoughMpvReportsOnlyChanges) {
    OpenPicture();  // 4 s long
    const auto openNext = [this](std::int64_t entryId, std::initializer_list<MpvEvent> after) {
        session.SetFileName("/media/next.avi");
        RunPosted();
        Drain({LoadReply(core.Last("loadfile").serial, entryId), MpvFileStarted{entryId},
               MpvFileLoaded{}});
        Drain(after);
    };
    // Exactly as long as the one before: mpv has nothing new to report.
    openNext(2, {});
    EXPECT_EQ(session.Duration(), 4.0);
    // The length comes after the file opened.
    openNext(3, {Number(MpvProperty::kDuration, 2.5)});
    EXPECT_EQ(session.Duration(), 2.5);
    // A stream without a length.
    openNext(4, {Number(MpvProperty::kDuration, std::nullopt)});
    EXPECT_EQ(session.Duration(), 0);
}

TEST_F(MpvSessionTest, PositionsReportedBeforeASeekLandsDoNotUndoIt) {
    OpenPicture();
    Drain({Number(MpvProperty::kTimePos, 1.0)});
    EXPECT_EQ(session.Position(), 1.0);

    // Two quick steps back: the second starts from where the first went.
    session.SetPosition(3.0);
    session.SetPosition(session.Position() - 1.0);
    EXPECT_EQ(session.Position(), 2.0);
    ASSERT_EQ(core.Names(), (Names{"seek", "seek"}));
    const std::uint64_t first = core.requests[0].serial;
    const std::uint64_t second = core.requests[1].serial;
    EXPECT_EQ(core.requests[1].number, 2.0);

    Drain({Number(MpvProperty::kTimePos, 1.1)});
    EXPECT_EQ(session.Position(), 2.0);
    // The first seek lands while the second is still in flight.
    Drain({Reply(MpvRequest::kSeek, first), MpvPlaybackRestarted{},
           Number(MpvProperty::kTimePos, 3.0)});
    EXPECT_EQ(session.Position(), 2.0);
    // Replied to, but not landed yet.
    Drain({Reply(MpvRequest::kSeek, second), Number(MpvProperty::kTimePos, 3.04)});
    EXPECT_EQ(session.Position(), 2.0);
    Drain({MpvPlaybackRestarted{}, Number(MpvProperty::kTimePos, 2.0),
           Number(MpvProperty::kTimePos, 2.2)});
    EXPECT_EQ(session.Position(), 2.2);

    // A refused seek brings no restart: mpv's positions count again at once.
    session.SetPosition(0.5);
    Drain({Reply(MpvRequest::kSeek, core.Last("seek").serial, MPV_ERROR_COMMAND),
           Number(MpvProperty::kTimePos, 2.3)});
    EXPECT_EQ(session.Position(), 2.3);
    // Outside the file: clamped to its start and its end.
    session.SetPosition(-5);
    EXPECT_EQ(session.Position(), 0);
    session.SetPosition(99);
    EXPECT_EQ(session.Position(), 4.0);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(MpvSessionTest, AFloodOfEventsIsDrainedInTurnsWithTheGuiThread) {
    // A file played without waiting for real time reports its position very often: one drain
    // handles a bounded number and posts the rest for the next turn.
    OpenPicture();
    for (int i = 1; i <= 1000; ++i) {
        core.events.push_back(Number(MpvProperty::kTimePos, i / 1000.0));
    }
    session.DrainEvents();
    EXPECT_FALSE(core.events.empty());
    EXPECT_LT(session.Position(), 1.0);
    ASSERT_EQ(posted.size(), 1u);
    RunPosted();
    EXPECT_TRUE(core.events.empty());
    EXPECT_EQ(session.Position(), 1.0);
}

TEST_F(MpvSessionTest, APauseReportedBeforeThePauseTookEffectDoesNotUndoIt) {
    OpenPicture();
    session.Pause();
    EXPECT_EQ(session.CurrentState(), media_state::kPaused);
    ASSERT_EQ(core.Names(), Names{"pause"});
    EXPECT_EQ(core.requests[0].text, "yes");
    Drain({Flag(MpvProperty::kPause, false)});
    EXPECT_EQ(session.CurrentState(), media_state::kPaused);
    Drain({Reply(MpvRequest::kPause, core.requests[0].serial), Flag(MpvProperty::kPause, true)});
    EXPECT_EQ(session.CurrentState(), media_state::kPaused);
    RunPosted();
    EXPECT_EQ(journal.entries, Entries{"StateChange(2, 1) ready 4"});
    // Once the reply is in, mpv's reports count again.
    Drain({Flag(MpvProperty::kPause, false)});
    EXPECT_EQ(session.CurrentState(), media_state::kRunning);
}

TEST(MpvSessionErrorTest, AFileThatCannotBeOpenedRaisesErrorWhileLoading) {
    struct Case {
        const char* name;
        int refusal;                            // libmpv's answer to loadfile itself
        std::function<void(SessionRig&)> fail;  // what mpv then reports
        int code;
        std::string text;
        Names requests;
    };
    const Case cases[] = {
        {"loadfile refused at once",
         MPV_ERROR_INVALID_PARAMETER,
         [](SessionRig&) {},
         MPV_ERROR_INVALID_PARAMETER,
         mpv_error_string(MPV_ERROR_INVALID_PARAMETER),
         {"loadfile"}},
        {"loadfile failed",
         0,
         [](SessionRig& rig) {
             rig.Drain({Reply(MpvRequest::kLoad, rig.core.Last("loadfile").serial,
                              MPV_ERROR_LOADING_FAILED)});
         },
         MPV_ERROR_LOADING_FAILED,
         mpv_error_string(MPV_ERROR_LOADING_FAILED),
         {"loadfile"}},
        {"ended with an error while opening",
         0,
         [](SessionRig& rig) {
             rig.Drain({LoadReply(rig.core.Last("loadfile").serial, 1), MpvFileStarted{1},
                        EndFile(1, MpvEndReason::kError, MPV_ERROR_UNKNOWN_FORMAT)});
         },
         MPV_ERROR_UNKNOWN_FORMAT,
         mpv_error_string(MPV_ERROR_UNKNOWN_FORMAT),
         {"loadfile"}},
        {"a playlist posing as a media file",
         0,
         [](SessionRig& rig) {
             rig.Drain({LoadReply(rig.core.Last("loadfile").serial, 1), MpvFileStarted{1},
                        EndFile(1, MpvEndReason::kRedirect)});
         },
         MPV_ERROR_UNKNOWN_FORMAT,
         "not a media file",
         {"loadfile", "playlist-clear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        rig.core.answer = c.refusal;
        rig.session.SetFileName("/media/broken.avi");
        rig.core.answer = 0;
        c.fail(rig);
        rig.RunPosted();
        // The error comes while the file is still loading, and it stays so.
        EXPECT_EQ(std::count(rig.journal.entries.begin(), rig.journal.entries.end(),
                             ErrorEntry(c.code, c.text)),
                  1);
        EXPECT_EQ(rig.journal.entries.back(), "StateChange(-1, 0) ready 1");
        EXPECT_EQ(rig.core.Names(), c.requests);

        rig.journal.entries.clear();
        rig.core.requests.clear();
        rig.Drain({MpvFileLoaded{}, MpvPlaybackRestarted{}});
        rig.session.Run();
        rig.session.Pause();
        rig.session.SetPosition(1);
        rig.RunPosted();
        EXPECT_EQ(rig.session.ReadyState(), ready_state::kLoading);
        EXPECT_EQ(rig.session.CurrentState(), media_state::kStopped);
        EXPECT_TRUE(rig.journal.entries.empty());
        EXPECT_TRUE(rig.core.requests.empty());
    }
}

TEST_F(MpvSessionTest, AnErrorWhilePlayingIsReportedAndEndsTheFile) {
    OpenPicture();
    Drain({EndFile(1, MpvEndReason::kError, MPV_ERROR_NOTHING_TO_PLAY)});
    EXPECT_EQ(journal.entries, (Entries{ErrorEntry(MPV_ERROR_NOTHING_TO_PLAY,
                                                   mpv_error_string(MPV_ERROR_NOTHING_TO_PLAY),
                                                   media_state::kStopped, ready_state::kComplete),
                                        "StateChange(2, 0) ready 4"}));
}

TEST_F(MpvSessionTest, RepliesAndEventsOfAnEarlierFileAreIgnored) {
    // A file replaced before its loadfile answered: nothing of it counts.
    session.SetFileName("/media/a.avi");
    const std::uint64_t loadA = core.Last("loadfile").serial;
    session.SetFileName("/media/b.avi");
    Drain({LoadReply(loadA, 1), MpvFileStarted{1}, MpvFileLoaded{}, MpvPlaybackRestarted{},
           Number(MpvProperty::kTimePos, 1.5), EndFile(1, MpvEndReason::kEof)});
    EXPECT_EQ(core.Names(), (Names{"loadfile", "loadfile"}));
    EXPECT_EQ(session.Position(), 0);
    EXPECT_EQ(journal.entries, Entries{"StateChange(-1, 0) ready 1"});

    // B starts, and is replaced by C before the reads after its start are answered.
    Start(2);
    const std::uint64_t paramsB = core.Last("video-out-params").serial;
    const std::uint64_t vidB = core.Last("vid").serial;
    session.SetFileName("/media/c.avi");
    Drain({PictureReply(paramsB, 320, 240), TrackReply(vidB, "1"), EndFile(2, MpvEndReason::kStop),
           EndFile(2, MpvEndReason::kError, MPV_ERROR_LOADING_FAILED)});
    EXPECT_EQ(session.PictureWidth(), 0);
    EXPECT_EQ(session.ReadyState(), ready_state::kLoading);
    EXPECT_EQ(journal.entries, Entries{"StateChange(-1, 0) ready 1"});

    // C opens with its own picture.
    Start(3);
    ShowPicture(176, 144);
    RunPosted();
    EXPECT_EQ(journal.entries,
              (Entries{"StateChange(-1, 0) ready 1", "FitToPicture",
                       "OpenComplete ready 4 picture 176x144", "StateChange(0, 2) ready 4"}));
}

// The following file, as the sequencer names it: appended to mpv's playlist so that mpv plays
// on into it, and taken over by name when the program sets it after the end.
class NextFileRig : public SessionRig {
public:
    // a.avi plays (entry 1), and b.avi is appended to follow it (entry 2).
    void PlayWithNext() {
        OpenPicture();
        session.SetNextFileName("/media/b.avi");
        ASSERT_EQ(core.Names(), Names{"append"});
        Drain({AppendReply(core.Last("append").serial, 2)});
        core.requests.clear();
    }
    // mpv plays on from entry 1 into entry 2, which starts.
    void EndIntoNext() {
        core.events.insert(core.events.end(),
                           {Flag(MpvProperty::kEofReached, true), EndFile(1, MpvEndReason::kEof),
                            MpvFileStarted{2}, MpvFileLoaded{}, Number(MpvProperty::kDuration, 2.5),
                            MpvPlaybackRestarted{}});
        session.DrainEvents();
    }
    // The program's end-of-file rule: a file that ended is followed by path.
    void FollowEndWith(const std::string& path) {
        journal.onStateChange = [this, path] {
            if (session.CurrentState() == media_state::kStopped &&
                session.ReadyState() == ready_state::kComplete) {
                session.SetFileName(path);
            }
        };
    }
};

TEST(MpvSessionNextFileTest, TheNextFileIsAppendedOnceTheCurrentOneOpensAndTakenOver) {
    NextFileRig rig;
    RecordingCore& core = rig.core;
    MpvSession& session = rig.session;
    session.SetFileName("/media/a.avi");
    session.SetNextFileName("/media/b.avi");
    rig.RunPosted();
    rig.Start(1);
    // Not while the current file is still opening: mpv would play on into the next one after
    // a failure, which the program must see and stay on.
    EXPECT_EQ(core.Names(), (Names{"loadfile", "video-out-params", "vid"}));
    rig.ShowPicture(160, 120);
    ASSERT_EQ(core.Names().back(), "append");
    EXPECT_EQ(core.requests.back().text, "/media/b.avi");
    EXPECT_EQ(core.requests.back().options, (MpvCommand::Options{{"loop-file", "0"}}));
    rig.Drain({AppendReply(core.Last("append").serial, 2)});
    rig.journal.entries.clear();
    core.requests.clear();

    // mpv reaches the end and plays on: the end is told as ever, and the program's load of
    // the next file takes over the one playing instead of loading it again.
    rig.FollowEndWith("/media/b.avi");
    rig.EndIntoNext();
    EXPECT_EQ(rig.journal.entries, Entries{"StateChange(2, 0) ready 4"});
    EXPECT_EQ(session.FileName(), "/media/b.avi");
    EXPECT_EQ(session.Duration(), 2.5);
    // mpv keeps the entry it played on from in its playlist: it goes as mpv starts the next.
    EXPECT_EQ(core.Names(), (Names{"playlist-clear", "video-out-params", "vid"}));
    rig.RunPosted();
    rig.ShowPicture(176, 144);
    EXPECT_EQ(rig.journal.entries,
              (Entries{"StateChange(2, 0) ready 4", "StateChange(0, 0) ready 1", "FitToPicture",
                       "OpenComplete ready 4 picture 176x144", "StateChange(0, 2) ready 4"}));
}

TEST(MpvSessionNextFileTest, TheEntryMpvPlayedOnFromLeavesItsPlaylistEvenBeforeTheAppendAnswers) {
    // A short file ends before the append of its follower has answered: mpv's playlist still
    // sheds the played entry, once the follower's entry is known.
    NextFileRig rig;
    rig.OpenPicture();
    rig.session.SetNextFileName("/media/b.avi");
    const std::uint64_t append = rig.core.Last("append").serial;
    rig.FollowEndWith("/media/b.avi");
    rig.Drain({EndFile(1, MpvEndReason::kEof), MpvFileStarted{2}, AppendReply(append, 2)});
    EXPECT_EQ(rig.core.Names(), (Names{"append", "playlist-clear"}));
    EXPECT_EQ(rig.session.FileName(), "/media/b.avi");
}

TEST(MpvSessionNextFileTest, TheEntryMpvPlayedOnFromLeavesItsPlaylistWhenTakenOverBeforeItStarts) {
    // The end of the file playing may come in one drain and the start of the next in a later
    // one: the program has taken the next file over by then, and mpv's playlist must still
    // shed the entry played, once and only once, however many files follow.
    NextFileRig rig;
    rig.PlayWithNext();
    rig.FollowEndWith("/media/b.avi");
    rig.Drain({Flag(MpvProperty::kEofReached, true), EndFile(1, MpvEndReason::kEof)});
    ASSERT_EQ(rig.session.FileName(), "/media/b.avi");
    EXPECT_EQ(rig.core.Names(), Names{});
    rig.Drain({MpvFileStarted{2}, MpvFileLoaded{}, MpvPlaybackRestarted{}});
    EXPECT_EQ(rig.core.Names(), (Names{"playlist-clear", "video-out-params", "vid"}));
    rig.RunPosted();
    rig.ShowPicture(176, 144);
    // The file after it is appended, and its answer does not clear it away again.
    rig.session.SetNextFileName("/media/c.avi");
    rig.Drain({AppendReply(rig.core.Last("append").serial, 3)});
    const Names sent = rig.core.Names();
    EXPECT_EQ(sent.back(), "append");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "playlist-clear"), 1);
}

TEST(MpvSessionNextFileTest, ANextFileThatNoLongerFollowsLeavesMpvsPlaylist) {
    struct Case {
        const char* name;
        std::function<void(NextFileRig&)> act;
        Names requests;
    };
    const Case cases[] = {
        {"another file set while the current one plays",
         [](NextFileRig& rig) { rig.session.SetFileName("/media/c.avi"); },
         {"playlist-clear", "loadfile"}},
        {"the same file set before mpv moved on: loaded afresh",
         [](NextFileRig& rig) { rig.session.SetFileName("/media/b.avi"); },
         {"playlist-clear", "loadfile"}},
        {"nothing follows any more",
         [](NextFileRig& rig) { rig.session.SetNextFileName(""); },
         {"playlist-clear"}},
        {"another file follows",
         [](NextFileRig& rig) { rig.session.SetNextFileName("/media/c.avi"); },
         {"playlist-clear", "append"}},
        {"the play count changes: appended again with it",
         [](NextFileRig& rig) { rig.session.SetPlayCount(1000); },
         {"loop-file", "playlist-clear", "append"}},
        {"stopped",
         [](NextFileRig& rig) { rig.session.Stop(); },
         {"playlist-clear", "pause", "seek"}},
        {"the end told, and the program plays another file",
         [](NextFileRig& rig) {
             rig.FollowEndWith("/media/c.avi");
             rig.EndIntoNext();
         },
         {"playlist-clear", "stop", "loadfile"}},
        {"the end told, and the program plays nothing",
         [](NextFileRig& rig) { rig.EndIntoNext(); },
         {"playlist-clear", "stop"}},
        // mpv is about to start it, or has: a playlist-clear would let it play on.
        {"the end told before mpv started it, and the program stops",
         [](NextFileRig& rig) {
             rig.journal.onStateChange = [&rig] { rig.session.Stop(); };
             rig.Drain({EndFile(1, MpvEndReason::kEof)});
         },
         {"stop"}},
        {"mpv started it before the program took it over, and the program stops",
         [](NextFileRig& rig) {
             rig.Drain({MpvFileStarted{2}});
             rig.session.Stop();
         },
         {"playlist-clear", "stop"}},
        {"mpv started it before the program took it over; stopped and run: opened afresh",
         [](NextFileRig& rig) {
             rig.Drain({MpvFileStarted{2}});
             rig.session.Stop();
             rig.session.Run();
         },
         {"playlist-clear", "stop", "loadfile"}},
        {"mpv started it before the program took it over, and another file is set",
         [](NextFileRig& rig) {
             rig.Drain({MpvFileStarted{2}});
             rig.session.SetFileName("/media/c.avi");
         },
         {"playlist-clear", "stop", "loadfile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextFileRig rig;
        rig.PlayWithNext();
        c.act(rig);
        EXPECT_EQ(rig.core.Names(), c.requests);
        if (c.requests.back() == "append") {
            const std::string loops = rig.session.PlayCount() == 1000 ? "999" : "0";
            EXPECT_EQ(rig.core.requests.back().options,
                      (MpvCommand::Options{{"loop-file", loops}}));
        }
    }
}

TEST(MpvSessionNextFileTest, ANextFileThatCannotBeOpenedFailsOnceTakenOver) {
    NextFileRig rig;
    rig.PlayWithNext();
    rig.FollowEndWith("/media/b.avi");
    rig.Drain({EndFile(1, MpvEndReason::kEof), MpvFileStarted{2},
               EndFile(2, MpvEndReason::kError, MPV_ERROR_LOADING_FAILED)});
    rig.RunPosted();
    // Told as a file that fails to open: while it is loading, after the program set it.
    EXPECT_EQ(
        rig.journal.entries,
        (Entries{"StateChange(2, 0) ready 4",
                 ErrorEntry(MPV_ERROR_LOADING_FAILED, mpv_error_string(MPV_ERROR_LOADING_FAILED)),
                 "StateChange(0, 0) ready 1"}));
    EXPECT_EQ(rig.core.Names(), Names{"playlist-clear"});
}

TEST_F(MpvSessionTest, AFileSetWhileMpvIsPausedStartsPlaying) {
    // The file before was paused, by the program or at its end. mpv's pause is not given to
    // the new file as its own option (mpv would put the old pause back when the file ends and
    // so pause the one that follows), but lifted once the new file has taken its place.
    OpenPicture();
    session.Pause();
    Drain({Reply(MpvRequest::kPause, core.Last("pause").serial), Flag(MpvProperty::kPause, true)});
    core.requests.clear();
    session.SetFileName("/media/b.avi");
    EXPECT_EQ(session.CurrentState(), media_state::kStopped);
    Drain({LoadReply(core.Last("loadfile").serial, 2), EndFile(1, MpvEndReason::kStop)});
    EXPECT_EQ(core.Names(), Names{"loadfile"});
    Drain({MpvFileStarted{2}});
    ASSERT_EQ(core.Names(), (Names{"loadfile", "pause"}));
    EXPECT_EQ(core.requests[1].text, "no");
}

TEST(MpvSessionPictureWindowTest, FilesWaitForThePictureWindowAndThenOpenInIt) {
    // With mpv showing the picture, a file set before the picture's window exists waits for
    // it; the window reaches mpv before the file does, and later files open at once.
    SessionRig rig(/*rendersPicture=*/true);
    rig.session.SetFileName("/media/clip.avi");
    EXPECT_TRUE(rig.core.requests.empty());
    EXPECT_EQ(rig.session.ReadyState(), ready_state::kLoading);
    rig.session.ShowPictureIn(0x2a00007);
    ASSERT_EQ(rig.core.Names(), (Names{"wid", "loadfile"}));
    EXPECT_EQ(rig.core.requests[0].number, 0x2a00007);
    EXPECT_EQ(rig.core.requests[1].text, "/media/clip.avi");
    rig.session.SetFileName("/media/clip.mov");
    EXPECT_EQ(rig.core.Names(), (Names{"wid", "loadfile", "loadfile"}));

    // The window goes (its top-level closed) and comes back: mpv lets go of it once, and the
    // next file waits for it again.
    rig.core.requests.clear();
    rig.session.StopShowingPicture();
    rig.session.StopShowingPicture();
    rig.session.SetFileName("/media/clip.mpg");
    EXPECT_EQ(rig.core.Names(), (Names{"vo"}));
    rig.session.ShowPictureIn(0x2a00009);
    EXPECT_EQ(rig.core.Names(), (Names{"vo", "wid", "loadfile"}));
}

TEST(MpvSessionPictureWindowTest, AtTheEndThePictureGoesWithItsTrack) {
    // The program ends: mpv drops the video track with its output, so it decodes nothing more
    // for no one, and the window going after that asks nothing of mpv.
    SessionRig rig(/*rendersPicture=*/true);
    rig.session.ShowPictureIn(0x2a00007);
    rig.session.SetFileName("/media/clip.avi");
    rig.core.requests.clear();
    rig.session.EndPicture();
    rig.session.StopShowingPicture();
    ASSERT_EQ(rig.core.Names(), (Names{"vid"}));
    EXPECT_EQ(rig.core.requests[0].text, "no");
}

TEST(MpvSessionPictureWindowTest, FilesWaitForTheRendererTheSameWay) {
    // Where the widget draws the picture itself (mpv's render API), its render context takes
    // the window's place: it comes and goes with the widget's OpenGL context.
    SessionRig rig(/*rendersPicture=*/true);
    rig.session.SetFileName("/media/clip.avi");
    EXPECT_TRUE(rig.core.requests.empty());
    rig.session.ShowPictureThroughRenderer();
    ASSERT_EQ(rig.core.Names(), (Names{"vo", "loadfile"}));
    EXPECT_EQ(rig.core.requests[0].text, "libmpv");
    rig.session.StopShowingPicture();
    rig.session.SetFileName("/media/clip.mov");
    rig.session.ShowPictureThroughRenderer();
    ASSERT_EQ(rig.core.Names(), (Names{"vo", "loadfile", "vo", "vo", "loadfile"}));
    EXPECT_EQ(rig.core.requests[2].text, "null");
    EXPECT_EQ(rig.core.requests[3].text, "libmpv");
}

}  // namespace
}  // namespace rondeka::test
