#pragma once
// The playback logic wired as the main window wires it: one controller over a fake component
// and a fake user interface, with a play list of numbered clips.

#include <gtest/gtest.h>

#include <string>

#include "core/AppState.h"
#include "playback/PlaybackController.h"
#include "playlist/PlayList.h"
#include "support/FakeMediaComponent.h"
#include "support/FakeUserInterface.h"

namespace rondeka::test {

class PlaybackTest : public ::testing::Test {
protected:
    AppState state;
    FakeMediaComponent media;
    FakeUserInterface ui;
    PlaybackController controller{state, media, ui};
    Sequencer& sequencer = controller.sequencer();
    Transport& transport = controller.transport();
    VideoSizing& sizing = controller.sizing();

    PlaybackTest() {
        state.AppName = "Rondeka";
        ResetPlayList(state.playList);
    }

    static std::string PathOf(int n) { return "/media/videos/clip" + std::to_string(n) + ".mpg"; }

    // Fills the list with clip1..clipN (nothing loaded yet).
    void FillList(int count) {
        PlayList& list = state.playList;
        ResetPlayList(list);
        if (static_cast<int>(list.entries.size()) <= count) list.entries.resize(count + 1);
        for (int i = 1; i <= count; ++i) list.entries[static_cast<size_t>(i)].FullPath = PathOf(i);
        list.PlayListCount = static_cast<int16_t>(count);
        list.PlayListBound = static_cast<int16_t>(list.entries.size() - 1);
    }

    // A list of count clips with entry `current` loaded and running.
    void PlayingEntry(int current, int count) {
        FillList(count);
        state.playList.CurrentIndex = static_cast<int16_t>(current);
        media.fileName = PathOf(current);
        media.state = media_state::kRunning;
        media.ready = ready_state::kComplete;
    }

    int16_t& CurrentIndex() { return state.playList.CurrentIndex; }
};

}  // namespace rondeka::test
