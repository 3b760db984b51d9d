// The libmpv session's state machine, driven by mpv events of the test's own making: what the
// program is told, and what is asked of mpv, as files open, end, fail and are replaced. No
// files, no display, no waiting: a recorder stands in for libmpv.

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "playback/mpv/MpvCore.h"
#include "playback/mpv/MpvSession.h"

namespace rondeka::test {
namespace {

// Stands in for libmpv: records each request, answers each with `answer`, and hands out the
// events the test queued.
class RecordingCore : public MpvCore {
public:
    struct Request {
        std::string name;  // the command or the property
        std::uint64_t tag = 0;
        std::string text;             // loadfile's url, pause's "yes" or "no"
        double number = 0;            // seek's target, loop-file's count
        MpvCommand::Options options;  // loadfile's per-file options
    };

    int LoadFile(std::uint64_t tag, const std::string& url,
                 const MpvCommand::Options& options) override {
        return Record({"loadfile", tag, url, 0, options});
    }
    int AppendFile(std::uint64_t tag, const std::string& url,
                   const MpvCommand::Options& options) override {
        return Record({"append", tag, url, 0, options});
    }
    int SetPause(std::uint64_t tag, bool paused) override {
        return Record({"pause", tag, paused ? "yes" : "no"});
    }
    int Seek(std::uint64_t tag, double seconds) override {
        return Record({"seek", tag, {}, seconds});
    }
    int SetLoopCount(std::uint64_t tag, int loops) override {
        return Record({"loop-file", tag, {}, static_cast<double>(loops)});
    }
    int GetVideoOutParams(std::uint64_t tag) override { return Record({"video-out-params", tag}); }
    int GetVideoTrack(std::uint64_t tag) override { return Record({"vid", tag}); }
    int ClearPlaylist() override { return Record({"playlist-clear"}); }
    int StopPlayback() override { return Record({"stop"}); }
    int ShowVideoIn(std::int64_t windowId) override {
        return Record({"wid", 0, {}, static_cast<double>(windowId)});
    }
    int ShowVideoThroughRenderer() override { return Record({"vo", 0, "libmpv"}); }
    int StopShowingVideo() override { return Record({"vo", 0, "null"}); }
    void SetWakeup(std::function<void()> wakeup) override { this->wakeup = std::move(wakeup); }
    std::string ErrorText(int code) const override { return mpv_error_string(code); }

    const mpv_event& NextEvent() override {
        current_ = mpv_event{};  // MPV_EVENT_NONE
        if (!events.empty()) {
            current_ = events.front();
            events.pop_front();
        }
        return current_;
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
    std::deque<mpv_event> events;

private:
    int Record(Request request) {
        requests.push_back(std::move(request));
        return answer;
    }
    mpv_event current_{};
};

// Makes mpv's events. What an event points to lives as long as this object.
class EventMaker {
public:
    mpv_event LoadReply(std::uint64_t tag, std::int64_t entryId) {
        Payload& p = New();
        p.Map({{"playlist_entry_id", entryId}});
        p.command.result = p.node;
        return Event(MPV_EVENT_COMMAND_REPLY, tag, 0, &p.command);
    }
    mpv_event CommandReply(std::uint64_t tag, int error = 0) {
        return Event(MPV_EVENT_COMMAND_REPLY, tag, error, &New().command);
    }
    mpv_event SetPropertyReply(std::uint64_t tag) {
        return Event(MPV_EVENT_SET_PROPERTY_REPLY, tag, 0, nullptr);
    }
    mpv_event StartFile(std::int64_t entryId) {
        Payload& p = New();
        p.start.playlist_entry_id = entryId;
        return Event(MPV_EVENT_START_FILE, 0, 0, &p.start);
    }
    mpv_event EndFile(std::int64_t entryId, mpv_end_file_reason reason, int error = 0) {
        Payload& p = New();
        p.end.playlist_entry_id = entryId;
        p.end.reason = reason;
        p.end.error = error;
        return Event(MPV_EVENT_END_FILE, 0, 0, &p.end);
    }
    static mpv_event Plain(mpv_event_id id) { return Event(id, 0, 0, nullptr); }

    mpv_event FlagChange(MpvCore::ObservedProperty id, bool on) {
        Payload& p = New();
        p.flag = on ? 1 : 0;
        p.property = {"", MPV_FORMAT_FLAG, &p.flag};
        return Event(MPV_EVENT_PROPERTY_CHANGE, id, 0, &p.property);
    }
    mpv_event NumberChange(MpvCore::ObservedProperty id, double value) {
        Payload& p = New();
        p.number = value;
        p.property = {"", MPV_FORMAT_DOUBLE, &p.number};
        return Event(MPV_EVENT_PROPERTY_CHANGE, id, 0, &p.property);
    }
    mpv_event UnavailableChange(MpvCore::ObservedProperty id) {
        Payload& p = New();
        p.property = {"", MPV_FORMAT_NONE, nullptr};
        return Event(MPV_EVENT_PROPERTY_CHANGE, id, 0, &p.property);
    }

    // Replies to the reads of video-out-params and vid.
    mpv_event PictureReply(std::uint64_t tag, int width, int height) {
        Payload& p = New();
        p.Map({{"w", width}, {"h", height}, {"dw", width}, {"dh", height}});
        p.property = {"video-out-params", MPV_FORMAT_NODE, &p.node};
        return Event(MPV_EVENT_GET_PROPERTY_REPLY, tag, 0, &p.property);
    }
    mpv_event UnavailableReply(std::uint64_t tag) {
        Payload& p = New();
        p.property = {"", MPV_FORMAT_NONE, nullptr};
        return Event(MPV_EVENT_GET_PROPERTY_REPLY, tag, MPV_ERROR_PROPERTY_UNAVAILABLE,
                     &p.property);
    }
    mpv_event TrackReply(std::uint64_t tag, const char* vid) {
        Payload& p = New();
        p.text = vid;
        p.textData = p.text.data();
        p.property = {"vid", MPV_FORMAT_STRING, &p.textData};
        return Event(MPV_EVENT_GET_PROPERTY_REPLY, tag, 0, &p.property);
    }

private:
    struct Payload {
        // A node map of integers.
        void Map(std::initializer_list<std::pair<const char*, std::int64_t>> entries) {
            for (const auto& [key, value] : entries) {
                keys.push_back(const_cast<char*>(key));
                mpv_node& node = values.emplace_back();
                node.format = MPV_FORMAT_INT64;
                node.u.int64 = value;
            }
            list = {static_cast<int>(values.size()), values.data(), keys.data()};
            node.format = MPV_FORMAT_NODE_MAP;
            node.u.list = &list;
        }
        std::vector<char*> keys;
        std::vector<mpv_node> values;
        mpv_node_list list{};
        mpv_node node{};
        mpv_event_command command{};
        mpv_event_start_file start{};
        mpv_event_end_file end{};
        mpv_event_property property{};
        int flag = 0;
        double number = 0;
        std::string text;
        char* textData = nullptr;
    };
    static mpv_event Event(mpv_event_id id, std::uint64_t tag, int error, void* data) {
        mpv_event event{};
        event.event_id = id;
        event.error = error;
        event.reply_userdata = tag;
        event.data = data;
        return event;
    }
    Payload& New() { return *payloads_.emplace_back(std::make_unique<Payload>()); }

    std::vector<std::unique_ptr<Payload>> payloads_;
};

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

    std::vector<std::string> entries;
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
        : session(core, rendersPicture, journal,
                  [this](std::function<void()> call) { posted.push_back(std::move(call)); }) {
        journal.Watch(session);
        session.SetEventSink(&journal);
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
    void Drain(std::initializer_list<mpv_event> events) {
        core.events.insert(core.events.end(), events);
        session.DrainEvents();
        ASSERT_TRUE(core.events.empty());
    }
    // Answers the last loadfile, and mpv opens the file and decodes its start.
    void Start(std::int64_t entryId) {
        Drain({make.LoadReply(core.Last("loadfile").tag, entryId), make.StartFile(entryId),
               EventMaker::Plain(MPV_EVENT_FILE_LOADED),
               make.NumberChange(MpvCore::kDurationProperty, 4.0),
               EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART)});
    }
    // Answers the two reads that follow the start.
    void ShowPicture(int width, int height) {
        Drain({make.PictureReply(core.Last("video-out-params").tag, width, height),
               make.TrackReply(core.Last("vid").tag, "1")});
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
    EventMaker make;
    std::vector<std::function<void()>> posted;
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

        // A relative name is never taken for a protocol; one play, and the sound output
        // reopened in the file's format where that differs.
        ASSERT_EQ(core.Names(), Names{"loadfile"});
        EXPECT_EQ(core.requests[0].text, "./clip.avi");
        EXPECT_EQ(core.requests[0].options,
                  (MpvCommand::Options{{"loop-file", "0"}, {"gapless-audio", "weak"}}));

        rig.Start(5);
        ASSERT_EQ(core.Names(), (Names{"loadfile", "video-out-params", "vid"}));
        EXPECT_EQ(session.Duration(), 4.0);

        const mpv_event params =
            c.pictureAtStart ? rig.make.PictureReply(core.requests[1].tag, c.width, c.height)
                             : rig.make.UnavailableReply(core.requests[1].tag);
        rig.Drain({params, rig.make.TrackReply(core.requests[2].tag, c.vid)});
        if (c.width > 0 && !c.pictureAtStart) {
            EXPECT_EQ(rig.journal.entries.size(), 1u) << "opened without its picture";
            rig.Drain({EventMaker::Plain(MPV_EVENT_VIDEO_RECONFIG)});
            ASSERT_EQ(core.requests.size(), 4u);
            rig.Drain({rig.make.PictureReply(core.requests[3].tag, c.width, c.height)});
        }
        const std::string picture = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(rig.journal.entries, (Entries{"StateChange(-1, 0) ready 1", "FitToPicture",
                                                "OpenComplete ready 4 picture " + picture,
                                                "StateChange(0, 2) ready 4"}));
    }
}

TEST_F(MpvSessionTest, AFileThatEndsBeforeItFinishesOpeningOpensThenEnds) {
    session.SetFileName("/media/blip.avi");
    RunPosted();
    Drain({make.LoadReply(core.Last("loadfile").tag, 1), make.StartFile(1),
           EventMaker::Plain(MPV_EVENT_FILE_LOADED), make.EndFile(1, MPV_END_FILE_REASON_EOF)});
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
    Drain({make.UnavailableReply(core.Last("video-out-params").tag),
           make.TrackReply(core.Last("vid").tag, "1")});
    EXPECT_EQ(session.ReadyState(), ready_state::kLoading);

    Drain({make.FlagChange(MpvCore::kEofProperty, true),
           make.FlagChange(MpvCore::kPauseProperty, true)});
    Drain({make.UnavailableReply(core.Last("video-out-params").tag)});
    ASSERT_FALSE(journal.entries.empty());
    EXPECT_EQ(journal.entries.back().rfind("Error(", 0), 0u) << journal.entries.back();
    EXPECT_EQ(session.ReadyState(), ready_state::kLoading);
}

TEST_F(MpvSessionTest, AFileEndsOnceItsSoundIsPlayedOutAndRunPlaysItAgain) {
    OpenPicture();
    // At the end of the file mpv still plays what its sound output holds; it pauses the file
    // (kept open) once that is done. A file set before then would cut the sound off.
    Drain({make.NumberChange(MpvCore::kTimePosProperty, 4.0),
           make.FlagChange(MpvCore::kEofProperty, true)});
    EXPECT_EQ(session.CurrentState(), media_state::kRunning);
    EXPECT_TRUE(journal.entries.empty());
    Drain({make.FlagChange(MpvCore::kPauseProperty, true)});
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

TEST_F(MpvSessionTest, ThePlayCountGoesWithEachFileAndToTheOnePlaying) {
    session.SetPlayCount(2);
    EXPECT_EQ(session.PlayCount(), 2);
    session.SetFileName("/media/clip.avi");
    EXPECT_EQ(core.Last("loadfile").options,
              (MpvCommand::Options{{"loop-file", "1"}, {"gapless-audio", "weak"}}));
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
    const auto openNext = [this](std::int64_t entryId, std::initializer_list<mpv_event> after) {
        session.SetFileName("/media/next.avi");
        RunPosted();
        Drain({make.LoadReply(core.Last("loadfile").tag, entryId), make.StartFile(entryId),
               EventMaker::Plain(MPV_EVENT_FILE_LOADED)});
        Drain(after);
    };
    // Exactly as long as the one before: mpv has nothing new to report.
    openNext(2, {});
    EXPECT_EQ(session.Duration(), 4.0);
    // The length comes after the file opened.
    openNext(3, {make.NumberChange(MpvCore::kDurationProperty, 2.5)});
    EXPECT_EQ(session.Duration(), 2.5);
    // A stream without a length.
    openNext(4, {make.UnavailableChange(MpvCore::kDurationProperty)});
    EXPECT_EQ(session.Duration(), 0);
}

TEST_F(MpvSessionTest, PositionsReportedBeforeASeekLandsDoNotUndoIt) {
    OpenPicture();
    Drain({make.NumberChange(MpvCore::kTimePosProperty, 1.0)});
    EXPECT_EQ(session.Position(), 1.0);

    // Two quick steps back: the second starts from where the first went.
    session.SetPosition(3.0);
    session.SetPosition(session.Position() - 1.0);
    EXPECT_EQ(session.Position(), 2.0);
    ASSERT_EQ(core.Names(), (Names{"seek", "seek"}));
    const std::uint64_t first = core.requests[0].tag;
    const std::uint64_t second = core.requests[1].tag;
    EXPECT_EQ(core.requests[1].number, 2.0);

    Drain({make.NumberChange(MpvCore::kTimePosProperty, 1.1)});
    EXPECT_EQ(session.Position(), 2.0);
    // The first seek lands while the second is still in flight.
    Drain({make.CommandReply(first), EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART),
           make.NumberChange(MpvCore::kTimePosProperty, 3.0)});
    EXPECT_EQ(session.Position(), 2.0);
    // Replied to, but not landed yet.
    Drain({make.CommandReply(second), make.NumberChange(MpvCore::kTimePosProperty, 3.04)});
    EXPECT_EQ(session.Position(), 2.0);
    Drain({EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART),
           make.NumberChange(MpvCore::kTimePosProperty, 2.0),
           make.NumberChange(MpvCore::kTimePosProperty, 2.2)});
    EXPECT_EQ(session.Position(), 2.2);

    // A refused seek brings no restart: mpv's positions count again at once.
    session.SetPosition(0.5);
    Drain({make.CommandReply(core.Last("seek").tag, MPV_ERROR_COMMAND),
           make.NumberChange(MpvCore::kTimePosProperty, 2.3)});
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
        core.events.push_back(make.NumberChange(MpvCore::kTimePosProperty, i / 1000.0));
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
    Drain({make.FlagChange(MpvCore::kPauseProperty, false)});
    EXPECT_EQ(session.CurrentState(), media_state::kPaused);
    Drain({make.SetPropertyReply(core.requests[0].tag),
           make.FlagChange(MpvCore::kPauseProperty, true)});
    EXPECT_EQ(session.CurrentState(), media_state::kPaused);
    RunPosted();
    EXPECT_EQ(journal.entries, Entries{"StateChange(2, 1) ready 4"});
    // Once the reply is in, mpv's reports count again.
    Drain({make.FlagChange(MpvCore::kPauseProperty, false)});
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
             rig.Drain(
                 {rig.make.CommandReply(rig.core.Last("loadfile").tag, MPV_ERROR_LOADING_FAILED)});
         },
         MPV_ERROR_LOADING_FAILED,
         mpv_error_string(MPV_ERROR_LOADING_FAILED),
         {"loadfile"}},
        {"ended with an error while opening",
         0,
         [](SessionRig& rig) {
             rig.Drain({rig.make.LoadReply(rig.core.Last("loadfile").tag, 1), rig.make.StartFile(1),
                        rig.make.EndFile(1, MPV_END_FILE_REASON_ERROR, MPV_ERROR_UNKNOWN_FORMAT)});
         },
         MPV_ERROR_UNKNOWN_FORMAT,
         mpv_error_string(MPV_ERROR_UNKNOWN_FORMAT),
         {"loadfile"}},
        {"a playlist posing as a media file",
         0,
         [](SessionRig& rig) {
             rig.Drain({rig.make.LoadReply(rig.core.Last("loadfile").tag, 1), rig.make.StartFile(1),
                        rig.make.EndFile(1, MPV_END_FILE_REASON_REDIRECT)});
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
        rig.Drain({EventMaker::Plain(MPV_EVENT_FILE_LOADED),
                   EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART)});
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
    Drain({make.EndFile(1, MPV_END_FILE_REASON_ERROR, MPV_ERROR_NOTHING_TO_PLAY)});
    EXPECT_EQ(journal.entries, (Entries{ErrorEntry(MPV_ERROR_NOTHING_TO_PLAY,
                                                   mpv_error_string(MPV_ERROR_NOTHING_TO_PLAY),
                                                   media_state::kStopped, ready_state::kComplete),
                                        "StateChange(2, 0) ready 4"}));
}

TEST_F(MpvSessionTest, RepliesAndEventsOfAnEarlierFileAreIgnored) {
    // A file replaced before its loadfile answered: nothing of it counts.
    session.SetFileName("/media/a.avi");
    const std::uint64_t loadA = core.Last("loadfile").tag;
    session.SetFileName("/media/b.avi");
    Drain({make.LoadReply(loadA, 1), make.StartFile(1), EventMaker::Plain(MPV_EVENT_FILE_LOADED),
           EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART),
           make.NumberChange(MpvCore::kTimePosProperty, 1.5),
           make.EndFile(1, MPV_END_FILE_REASON_EOF)});
    EXPECT_EQ(core.Names(), (Names{"loadfile", "loadfile"}));
    EXPECT_EQ(session.Position(), 0);
    EXPECT_EQ(journal.entries, Entries{"StateChange(-1, 0) ready 1"});

    // B starts, and is replaced by C before the reads after its start are answered.
    Start(2);
    const std::uint64_t paramsB = core.Last("video-out-params").tag;
    const std::uint64_t vidB = core.Last("vid").tag;
    session.SetFileName("/media/c.avi");
    Drain({make.PictureReply(paramsB, 320, 240), make.TrackReply(vidB, "1"),
           make.EndFile(2, MPV_END_FILE_REASON_STOP),
           make.EndFile(2, MPV_END_FILE_REASON_ERROR, MPV_ERROR_LOADING_FAILED)});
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
        Drain({make.LoadReply(core.Last("append").tag, 2)});
        core.requests.clear();
    }
    // mpv plays on from entry 1 into entry 2, which starts.
    void EndIntoNext() {
        core.events.insert(
            core.events.end(),
            {make.FlagChange(MpvCore::kEofProperty, true), make.EndFile(1, MPV_END_FILE_REASON_EOF),
             make.StartFile(2), EventMaker::Plain(MPV_EVENT_FILE_LOADED),
             make.NumberChange(MpvCore::kDurationProperty, 2.5),
             EventMaker::Plain(MPV_EVENT_PLAYBACK_RESTART)});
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
    rig.Drain({rig.make.LoadReply(core.Last("append").tag, 2)});
    rig.journal.entries.clear();
    core.requests.clear();

    // mpv reaches the end and plays on: the end is told as ever, and the program's load of
    // the next file takes over the one playing instead of loading it again.
    rig.FollowEndWith("/media/b.avi");
    rig.EndIntoNext();
    EXPECT_EQ(rig.journal.entries, Entries{"StateChange(2, 0) ready 4"});
    EXPECT_EQ(session.FileName(), "/media/b.avi");
    EXPECT_EQ(session.Duration(), 2.5);
    EXPECT_EQ(core.Names(), (Names{"video-out-params", "vid"}));
    rig.RunPosted();
    rig.ShowPicture(176, 144);
    EXPECT_EQ(rig.journal.entries,
              (Entries{"StateChange(2, 0) ready 4", "StateChange(0, 0) ready 1", "FitToPicture",
                       "OpenComplete ready 4 picture 176x144", "StateChange(0, 2) ready 4"}));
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
         {"stop", "loadfile"}},
        {"the end told, and the program plays nothing",
         [](NextFileRig& rig) { rig.EndIntoNext(); },
         {"stop"}},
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
    rig.Drain({rig.make.EndFile(1, MPV_END_FILE_REASON_EOF), rig.make.StartFile(2),
               rig.make.EndFile(2, MPV_END_FILE_REASON_ERROR, MPV_ERROR_LOADING_FAILED)});
    rig.RunPosted();
    // Told as a file that fails to open: while it is loading, after the program set it.
    EXPECT_EQ(
        rig.journal.entries,
        (Entries{"StateChange(2, 0) ready 4",
                 ErrorEntry(MPV_ERROR_LOADING_FAILED, mpv_error_string(MPV_ERROR_LOADING_FAILED)),
                 "StateChange(0, 0) ready 1"}));
    EXPECT_TRUE(rig.core.requests.empty());
}

TEST_F(MpvSessionTest, AFileSetWhileMpvIsPausedStartsPlaying) {
    // The file before was paused, by the program or at its end. mpv's pause is not given to
    // the new file as its own option (mpv would put the old pause back when the file ends and
    // so pause the one that follows), but lifted once the new file has taken its place.
    OpenPicture();
    session.Pause();
    Drain({make.SetPropertyReply(core.Last("pause").tag),
           make.FlagChange(MpvCore::kPauseProperty, true)});
    core.requests.clear();
    session.SetFileName("/media/b.avi");
    EXPECT_EQ(session.CurrentState(), media_state::kStopped);
    Drain(
        {make.LoadReply(core.Last("loadfile").tag, 2), make.EndFile(1, MPV_END_FILE_REASON_STOP)});
    EXPECT_EQ(core.Names(), Names{"loadfile"});
    Drain({make.StartFile(2)});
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
