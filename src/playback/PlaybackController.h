#pragma once
// The playback logic as one piece: it owns the play sequencer, the transport controls and the
// video window sizing, and listens to the media component's events. The main window creates one
// for its component; the component must outlive the calls it makes, not its subscription.

#include <string>

#include "playback/MediaComponent.h"
#include "playback/Sequencer.h"
#include "playback/Transport.h"
#include "playback/VideoSizing.h"

namespace rondeka {

struct AppState;
class UserInterface;

class PlaybackController : public MediaEvents {
public:
    // Listens to the component's events at once, and stops when destroyed.
    PlaybackController(AppState& state, MediaComponent& media, UserInterface& ui);
    PlaybackController(const PlaybackController&) = delete;
    PlaybackController& operator=(const PlaybackController&) = delete;

    Sequencer& sequencer() { return sequencer_; }
    Transport& transport() { return transport_; }
    VideoSizing& sizing() { return sizing_; }

    // A file ended, paused or resumed: the sequencer's end-of-file rule.
    void StateChange(int oldState, int newState) override;
    // A file opened: the main window follows its picture.
    void OpenComplete() override;
    // The component could not play the file.
    void Error(int scode, const std::string& description) override;
    // A key pressed while the component has the focus.
    void KeyDown(int keyCode, int shift) override;
    // MouseDown and PositionChange keep MediaEvents' empty handlers.

private:
    Sequencer sequencer_;
    Transport transport_;
    VideoSizing sizing_;
    MediaSubscription subscription_;
};

}  // namespace rondeka
