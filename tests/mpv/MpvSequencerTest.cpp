// The play sequencer driving the real libmpv component: a list plays to its end, wraps under
// repeat all, and stops with the component's error on a file that cannot be played.

#include <gtest/gtest.h>

#include <QTest>

#include "MpvTestSupport.h"
#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "support/FakeUserInterface.h"

namespace rondeka::test {
namespace {

class MpvSequencerTest : public testing::Test {
protected:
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
    AppState state;
    FakeUserInterface ui;
    // Played without waiting for real time: only the order of events matters here.
    std::unique_ptr<MpvMediaComponent> media = MakeComponent(MpvOptions::Video::kNull, true);
    PlaybackController controller{state, *media, ui};
};

TEST_F(MpvSequencerTest, AListPlaysToItsEndAndStopsThere) {
    state.settings.repeat = 0;
    SetList({"clip.avi", "tone.wav", "clip.mov"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].text, "全てのファイルの再生が終了しました");
    EXPECT_EQ(state.playList.CurrentIndex, 3);
    EXPECT_EQ(media->FileName(), MediaPath("clip.mov"));
    EXPECT_EQ(media->CurrentState(), media_state::kStopped);
    // The entries loaded, in order, as the title bar showed them.
    EXPECT_EQ(ui.titles,
              (std::vector<std::string>{"(1/3) clip.avi", "(2/3) tone.wav", "(3/3) clip.mov"}));
    // Nothing more happens after the end.
    QTest::qWait(300);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.titles.size(), 3u);
}

TEST_F(MpvSequencerTest, ManyShortClipsPlayOneAfterAnother) {
    // Each clip ends almost as soon as it opens: every hand-over between files must hold.
    state.settings.repeat = 0;
    SetList(std::vector<std::string>(30, "blip.avi"));
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }, 60000))
        << "stuck at entry " << state.playList.CurrentIndex << ", state " << media->CurrentState()
        << ", ready " << media->ReadyState();
    EXPECT_EQ(state.playList.CurrentIndex, 30);
    EXPECT_EQ(ui.titles.size(), 30u);
}

TEST_F(MpvSequencerTest, RepeatAllWrapsToTheFirstEntry) {
    state.settings.repeat = 2;
    SetList({"clip.avi", "clip.mpg", "clip.mov"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return ui.titles.size() >= 5; }));
    EXPECT_EQ(ui.titles[3], "(1/3) clip.avi");
    EXPECT_EQ(ui.titles[4], "(2/3) clip.mpg");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MpvSequencerTest, AnUnplayableEntryWarnsAndWaits) {
    state.settings.repeat = 0;
    SetList({"broken.avi", "clip.avi"});
    Start();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(
        ui.messages[0].text,
        MediaPath("broken.avi") + "\r\nおそらく、このファイルを正常に再生することはできません。");
    // The sequencer does not move on by itself.
    QTest::qWait(300);
    EXPECT_EQ(state.playList.CurrentIndex, 1);
    EXPECT_EQ(ui.titles.size(), 1u);

    controller.sequencer().PlayNext();
    ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == 2; }));
    EXPECT_EQ(ui.messages[1].text, "全てのファイルの再生が終了しました");
}

}  // namespace
}  // namespace rondeka::test
