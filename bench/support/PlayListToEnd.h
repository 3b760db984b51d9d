#pragma once
// Plays a list of files to its end through the libmpv media component and the playback logic,
// wired as the main window wires them, with a user interface that only records. Gives up
// (Fail) on a file the component cannot play or a list that does not end in time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/settings/SettingModes.h"
#include "playback/PlaybackController.h"
#include "playback/mpv/MpvMediaComponent.h"
#include "support/BenchSupport.h"
#include "support/FakeUserInterface.h"

namespace rondeka::bench {

// Listens beside the playback logic, and sees the list come to its end.
class EndWatcher : public MediaEvents {
public:
    EndWatcher(AppState& state, MediaComponent& media)
        : state_(state), media_(media), subscription_(media.Subscribe(*this)) {}

    bool finished = false;

    void StateChange(int /*oldState*/, int /*newState*/) override {
        if (state_.playList.CurrentIndex == state_.playList.PlayListCount &&
            media_.CurrentState() == media_state::kStopped &&
            media_.ReadyState() == ready_state::kComplete) {
            finished = true;
            QCoreApplication::quit();
        }
    }
    void OpenComplete() override {}
    void Error(int, const std::string& description) override {
        Fail("the component could not play a file: " + description);
    }
    void KeyDown(int, int) override {}

private:
    AppState& state_;
    MediaComponent& media_;
    MediaSubscription subscription_;
};

// Plays paths from the first, without repeat, and answers the seconds until the component told
// the end of the last; the component then lives on for lingerMs (what it still plays).
inline double PlayListToItsEnd(const std::vector<std::string>& paths, const MpvOptions& options,
                               int timeoutMs, int lingerMs = 0) {
    AppState state;
    ResetPlayList(state.playList);
    state.AppName = "Rondeka";
    state.settings.repeat = repeat_mode::kNone;
    state.settings.ShowEndMsg = false;
    PlayList& list = state.playList;
    list.entries.assign(paths.size() + 1, PlayListEntry{});
    for (size_t i = 0; i < paths.size(); ++i) list.entries[i + 1].FullPath = paths[i];
    list.PlayListCount = static_cast<int16_t>(paths.size());
    list.PlayListBound = list.PlayListCount;

    MpvMediaComponent media(options);
    test::FakeUserInterface ui;
    PlaybackController controller(state, media, ui);
    EndWatcher watcher(state, media);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout,
                     [] { Fail("the play list did not come to its end"); });
    timeout.start(timeoutMs);

    QElapsedTimer clock;
    clock.start();
    controller.sequencer().SetPlayCount();
    list.CurrentIndex = 1;
    controller.sequencer().PlayEntry(list.CurrentIndex);
    QCoreApplication::exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!watcher.finished) Fail("the play list stopped early");
    timeout.stop();
    if (lingerMs > 0) {
        QTimer::singleShot(lingerMs, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
    }
    return seconds;
}

}  // namespace rondeka::bench
