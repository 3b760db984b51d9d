/*
 * Checks how MprisPlayerStateOf turns the play list, the repeat setting and the media component
 * into a player state: which moves are allowed, the playback status and the playing track. It also
 * checks how ToolbarKeyFor maps each request in a given state onto a toolbar key, and how FileUrl
 * percent-encodes a path. Each test builds its own inputs, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AppState.h"
#include "support/FakeMediaComponent.h"
#include "ui/mpris/MprisState.h"

namespace rondeka {
namespace {

using test::FakeMediaComponent;

class MprisStateTest : public testing::Test {
protected:
    // A list of `count` entries /v/1.avi ... with `current` playing.
    void List(int count, int current) {
        // Slot 0 is left empty and one spare slot follows the last entry. For count 3 the vector
        // holds 5 entries and PlayListBound is 4.
        ResetPlayList(state_.playList);
        PlayList& list = state_.playList;
        list.entries.resize(count + 2);
        for (int i = 1; i <= count; ++i)
            list.entries[i].FullPath = "/v/" + std::to_string(i) + ".avi";
        list.PlayListCount = static_cast<int16_t>(count);
        list.PlayListBound = static_cast<int16_t>(count + 1);
        list.CurrentIndex = static_cast<int16_t>(current);
    }

    AppState state_;
    FakeMediaComponent media_;
};

TEST_F(MprisStateTest, NextAndPreviousFollowTheToolbarsRules) {
    struct Case {
        int count, current, repeat;
        bool next, previous;
    };
    // Each case gives the list size, the playing entry (0 for none), the repeat setting and the
    // expected next and previous flags. For example, {3, 3, 0} is the last entry without repeat,
    // so only previous is allowed, while repeat 2 also allows next.
    for (const Case& c :
         {Case{0, 0, 0, false, false},
          Case{3, 0, 0, true, false},  // a search under way: entries found, nothing loaded yet
          Case{3, 1, 0, true, false}, Case{3, 2, 0, true, true}, Case{3, 3, 0, false, true},
          Case{3, 3, 2, true, true},  // repeat all wraps to the first
          Case{1, 1, 1, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.count << " entries, at " << c.current << ", repeat " << c.repeat);
        List(c.count, c.current);
        state_.settings.repeat = static_cast<int16_t>(c.repeat);
        const MprisPlayerState s = MprisPlayerStateOf(state_, media_);
        EXPECT_EQ(s.canGoNext, c.next);
        EXPECT_EQ(s.canGoPrevious, c.previous);
        // Play and pause are offered whenever the list has entries, even with nothing current, but
        // a track is reported only once an entry is current.
        EXPECT_EQ(s.canPlay, c.count > 0);
        EXPECT_EQ(s.canPause, c.count > 0);
        EXPECT_EQ(s.track.has_value(), c.current > 0);
    }
}

TEST_F(MprisStateTest, StatusAndTrackOfWhatPlays) {
    // A default AppState with an idle component yields a state equal to a default-built
    // MprisPlayerState.
    EXPECT_EQ(MprisPlayerStateOf(state_, media_), MprisPlayerState{});  // nothing at all

    List(2, 2);
    state_.playList.entries[2].FullPath = "/home/u/my videos/ä#1.avi";
    // The component's fileName differs from the current entry's path, so its 12.5 s duration must
    // not become the track length.
    media_.fileName = "/v/1.avi";  // the component still holds the entry before
    media_.duration = 12.5;
    media_.state = media_state::kNothingLoaded;
    MprisPlayerState s = MprisPlayerStateOf(state_, media_);
    EXPECT_EQ(s.playbackStatus, "Stopped");
    ASSERT_TRUE(s.track.has_value());
    EXPECT_EQ(s.track->trackId, "/org/rondeka/rondeka/track/2");
    EXPECT_EQ(s.track->title, "ä#1.avi");
    // Every byte outside the unreserved set and the slash is escaped: the space becomes %20, each
    // UTF-8 byte of the accented letter gets its own escape, and # becomes %23.
    EXPECT_EQ(s.track->url, "file:///home/u/my%20videos/%C3%A4%231.avi");
    EXPECT_EQ(s.track->lengthMicroseconds, 0);  // not this file's duration

    media_.fileName = "/home/u/my videos/ä#1.avi";
    media_.state = media_state::kRunning;
    s = MprisPlayerStateOf(state_, media_);
    EXPECT_EQ(s.playbackStatus, "Playing");
    // Once the paths match, the duration is given in microseconds: 12.5 × 1,000,000 = 12,500,000.
    EXPECT_EQ(s.track->lengthMicroseconds, 12'500'000);
    media_.state = media_state::kPaused;
    EXPECT_EQ(MprisPlayerStateOf(state_, media_).playbackStatus, "Paused");
}

TEST(MprisRequestTest, EachRequestRunsTheToolbarCommandThatFits) {
    MprisPlayerState none;
    MprisPlayerState playing;
    playing.playbackStatus = "Playing";
    // playing allows play, pause and previous but not next. stopped copies it and adds next, so
    // Next yields a key only from stopped.
    playing.canPlay = playing.canPause = playing.canGoPrevious = true;
    MprisPlayerState paused = playing;
    paused.playbackStatus = "Paused";
    MprisPlayerState stopped = playing;
    stopped.playbackStatus = "Stopped";
    stopped.canGoNext = true;

    using R = MprisRequest;
    const std::optional<std::string> nothing;
    struct Case {
        R request;
        const MprisPlayerState& state;
        std::optional<std::string> key;
    };
    // nothing marks requests that run no toolbar command: Play while playing, Pause while paused,
    // Stop while stopped, and requests from the default state none.
    const Case cases[] = {
        {R::PlayPause, playing, "Pause"},  {R::PlayPause, paused, "Pause"},
        {R::PlayPause, stopped, "Replay"}, {R::PlayPause, none, nothing},
        {R::Play, paused, "Pause"},        {R::Play, stopped, "Replay"},
        {R::Play, playing, nothing},       {R::Play, none, nothing},
        {R::Pause, playing, "Pause"},      {R::Pause, paused, nothing},
        {R::Stop, playing, "Pause"},       {R::Stop, stopped, nothing},
        {R::Next, stopped, "NextFile"},    {R::Next, playing, nothing},  // at the end
        {R::Previous, playing, "PreFile"}, {R::Previous, none, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.request) << " while " << c.state.playbackStatus);
        EXPECT_EQ(ToolbarKeyFor(c.request, c.state), c.key);
    }
}

TEST(MprisRequestTest, FileUrlEncodesEveryByteButUnreservedAndSlash) {
    EXPECT_EQ(FileUrl("/a/B-c_d.e~f"), "file:///a/B-c_d.e~f");
    // The percent sign itself becomes %25 and the raw byte 0xFF becomes %FF, so the encoding works
    // on bytes rather than on characters.
    EXPECT_EQ(FileUrl("/x/%? \xff"), "file:///x/%25%3F%20%FF");
}

}  // namespace
}  // namespace rondeka
