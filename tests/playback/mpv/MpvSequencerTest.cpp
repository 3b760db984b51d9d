// The play sequencer driving the real libmpv component: a list plays to its end, wraps under
// repeat all, and stops with the component's error on a file that cannot be played. mpv opens
// each following entry ahead and plays on into it; the titles, the repeats and the messages
// stay those of a list loaded one file at a time.

#include <gtest/gtest.h>

#include <QTimer>
#include <map>

#include "MpvTestSupport.h"
#include "core/AppState.h"
#include "core/settings/SettingModes.h"
#include "playback/PlaybackController.h"
#include "support/FakeUserInterface.h"

namespace rondeka::test {
namespace {

class MpvSequencerTest : public testing::Test {
protected:
    // untimed: played without waiting for real time, where only the order of events matters.
    explicit MpvSequencerTest(bool untimed = true)
        : media(MakeComponent(MpvOptions::Video::kNull, untimed)) {}

    void SetUp() override {
        ResetPlayList(state.playList);
        state.AppName = "Rondeka";
        state.settings.ShowEndMsg = true;
    }
    void SetList(const std::vector<std::string>& clips) {
        PlayList& list = state.playList;
        list.entries.assign(clips.size() + 1, PlayListEntry{});
        for (size_t i = 0; i < clips.size(); ++i)
            list.entries[i + 1].FullPath = MediaPath(clips[i]);
        list.PlayListCount = static_cast<int16_t>(clips.size());
        list.PlayListBound = static_cast<int16_t>(clips.size());
    }
    void Start() {
        controller.sequencer().SetPlayCount();
        state.playList.CurrentIndex = 1;
        controller.sequencer().PlayEntry(state.playList.CurrentIndex);
    }
    // Runs until the end message, or fails.
    void PlayToTheEnd(int timeoutMs = 15000) {
        ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }, timeoutMs))
            << "stuck at entry " << state.playList.CurrentIndex << ", state "
            << media->CurrentState() << ", ready " << media->ReadyState();
        EXPECT_EQ(ui.messages[0].text, "全てのファイルの再生が終了しました");
    }

    AppState state;
    FakeUserInterface ui;
    std::unique_ptr<MpvMediaComponent> media;
    PlaybackController controller{state, *media, ui};
};

// Files played in real time, for what happens while one plays.
class MpvSequencerTimedTest : public MpvSequencerTest {
protected:
    MpvSequencerTimedTest() : MpvSequencerTest(false) {}
};

TEST_F(MpvSequencerTest, AListPlaysToItsEndAndStopsThere) {
    state.settings.repeat = repeat_mode::kNone;
    SetList({"clip.avi", "tone.wav", "clip.mov"});
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    EXPECT_EQ(state.playList.CurrentIndex, 3);
    EXPECT_EQ(media->FileName(), MediaPath("clip.mov"));
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
    // The entries loaded, in order, as the title bar showed them.
    EXPECT_EQ(ui.titles,
              (std::vector<std::string>{"(1/3) clip.avi", "(2/3) tone.wav", "(3/3) clip.mov"}));
    // Nothing more happens after the end.
    EXPECT_TRUE(StaysTrue([&] { return ui.messages.size() == 1 && ui.titles.size() == 3; }));
}

TEST_F(MpvSequencerTest, ManyShortClipsPlayOneAfterAnother) {
    // Each clip ends almost as soon as it opens: every hand-over between files must hold.
    state.settings.repeat = repeat_mode::kNone;
    SetList(std::vector<std::string>(30, "blip.avi"));
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }, 60000))
        << "stuck at entry " << state.playList.CurrentIndex << ", state " << media->CurrentState()
        << ", ready " << media->ReadyState();
    EXPECT_EQ(state.playList.CurrentIndex, 30);
    EXPECT_EQ(ui.titles.size(), 30u);
}

TEST_F(MpvSequencerTest, RepeatAllWrapsToTheFirstEntry) {
    state.settings.repeat = repeat_mode::kWholeList;
    SetList({"clip.avi", "clip.mpg", "clip.mov"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return ui.titles.size() >= 5; }));
    EXPECT_EQ(ui.titles[3], "(1/3) clip.avi");
    EXPECT_EQ(ui.titles[4], "(2/3) clip.mpg");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MpvSequencerTest, AnUnplayableEntryWarnsAndWaits) {
    state.settings.repeat = repeat_mode::kNone;
    SetList({"broken.avi", "clip.avi"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(
        ui.messages[0].text,
        MediaPath("broken.avi") + "\r\nおそらく、このファイルを正常に再生することはできません。");
    // The sequencer does not move on by itself.
    EXPECT_TRUE(
        StaysTrue([&] { return state.playList.CurrentIndex == 1 && ui.titles.size() == 1; }));

    controller.sequencer().PlayNext();
    ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == 2; }));
    EXPECT_EQ(ui.messages[1].text, "全てのファイルの再生が終了しました");
}

TEST_F(MpvSequencerTest, RepeatAllWrapsALoneEntryToItself) {
    // The entry follows itself: mpv plays it again as the next file, taken over each time.
    state.settings.repeat = repeat_mode::kWholeList;
    SetList({"tone.wav"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return ui.titles.size() >= 3; }));
    EXPECT_EQ(ui.titles[2], "(1/1) tone.wav");
    EXPECT_EQ(state.settings.LastFileName, MediaPath("tone.wav"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MpvSequencerTest, AnUnplayableFollowingEntryWarnsWhenItsTurnComes) {
    // mpv opened it ahead and failed; the program hears of it as it plays that entry.
    state.settings.repeat = repeat_mode::kNone;
    SetList({"clip.avi", "broken.avi", "clip.mov"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(
        ui.messages[0].text,
        MediaPath("broken.avi") + "\r\nおそらく、このファイルを正常に再生することはできません。");
    EXPECT_EQ(state.playList.CurrentIndex, 2);
    EXPECT_EQ(state.settings.LastFileName, MediaPath("broken.avi"));
    // It stays there: the entry after it does not start by itself.
    EXPECT_TRUE(StaysTrue([&] { return state.playList.CurrentIndex == 2; }));
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"(1/3) clip.avi", "(2/3) broken.avi"}));
}

TEST_F(MpvSequencerTimedTest, EachFilePlaysItsCountBeforeTheNextFollows) {
    // Three plays of each file (the component's count; the program's is 1000), watched through
    // the position going back to the start.
    state.settings.repeat = repeat_mode::kNone;
    SetList({"clip.avi", "clip.mov"});
    controller.sequencer().SetPlayCount();
    media->SetPlayCount(3);
    std::map<int, int> restarts;  // by entry
    int lastEntry = 0;
    double lastPosition = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int entry = state.playList.CurrentIndex;
        const double position = media->Position();
        if (entry == lastEntry && position < lastPosition - 0.2) ++restarts[entry];
        lastEntry = entry;
        lastPosition = position;
    });
    watch.start(10);
    state.playList.CurrentIndex = 1;
    controller.sequencer().PlayEntry(state.playList.CurrentIndex);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(30000));
    EXPECT_EQ(restarts[1], 2);
    EXPECT_EQ(restarts[2], 2);
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"(1/2) clip.avi", "(2/2) clip.mov"}));
}

TEST_F(MpvSequencerTimedTest, NextWhileTheFollowingEntryIsPreparedPlaysOnInOrder) {
    // The user moves on while mpv holds the following entry: that entry plays from its start,
    // once, and the list goes on from it.
    state.settings.repeat = repeat_mode::kNone;
    SetList({"long.avi", "clip.avi", "clip.mov"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return media->Position() > 0.5; }));
    controller.sequencer().PlayNext();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    EXPECT_EQ(ui.titles,
              (std::vector<std::string>{"(1/3) long.avi", "(2/3) clip.avi", "(3/3) clip.mov"}));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MpvSequencerTimedTest, RepeatAllTurnedOffOnTheLastEntryEndsTheList) {
    // The first entry was prepared to follow the last; applied settings withdraw it.
    state.settings.repeat = repeat_mode::kWholeList;
    SetList({"clip.avi", "long.avi"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return ui.titles.size() == 2 && media->Position() > 0.5; }));
    state.settings.repeat = repeat_mode::kNone;
    controller.sequencer().SetPlayCount();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd());
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"(1/2) clip.avi", "(2/2) long.avi"}));
    EXPECT_EQ(media->FileName(), MediaPath("long.avi"));
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
}

}  // namespace
}  // namespace rondeka::test
