#include "playback/PlaybackController.h"

namespace rondeka {

PlaybackController::PlaybackController(AppState& state, MediaComponent& media, UserInterface& ui)
    : sequencer_(state, media, ui),
      transport_(state, media, ui, sequencer_),
      sizing_(state, media, ui),
      subscription_(media.Subscribe(*this)) {}

// The handlers read the component's own state; the event's parameters are not needed.
void PlaybackController::StateChange(int /*oldState*/, int /*newState*/) {
    sequencer_.OnStateChange();
}

void PlaybackController::OpenComplete() { sizing_.FitWindowToVideo(); }

void PlaybackController::Error(int /*scode*/, const std::string& /*description*/) {
    sequencer_.OnComponentError();
}

void PlaybackController::KeyDown(int keyCode, int shift) {
    transport_.ShortCutKeyDown(keyCode, shift);
}

}  // namespace rondeka
