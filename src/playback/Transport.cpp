/*
 * Implements the transport controls by reading the media component's state, position and duration,
 * and by changing them directly. The Sequencer is used for title refreshes and for moving between
 * entries. PauseForSettings and ResumeAfterSettings share AppState's PausedForSettings flag, so
 * the first must run before the second for a resume to happen. A failed forced pause or resume
 * goes to the run-time error reporter, with a code chosen by the kind of exception caught.
 */
#include "playback/Transport.h"

#include <cmath>
#include <exception>
#include <new>

#include "core/AppState.h"
#include "core/errors/ErrorReport.h"
#include "core/errors/RuntimeError.h"
#include "core/settings/SettingValues.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"
#include "playback/KeyCodes.h"
#include "playback/MediaComponent.h"
#include "playback/Sequencer.h"

namespace rondeka {

namespace {

constexpr double kStepSeconds = 1.0;

// Place names that UiText looks up when a forced pause or forced resume failure is reported.
constexpr const char* kForcePausePlace = UiTextMark("Transport", "強制ポーズ");
constexpr const char* kForceResumePlace = UiTextMark("Transport", "強制ポーズ解除");

// The code the run-time error reporter shows for a caught failure.
int ErrorCodeOf(const std::exception& failure) {
    // A RuntimeError carries its own code and bad_alloc maps to out of memory; any other exception
    // is reported as an invalid call.
    if (const auto* runtime = dynamic_cast<const RuntimeError*>(&failure)) return runtime->code();
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return error_code::kOutOfMemory;
    return error_code::kInvalidCall;
}

}  // namespace

Transport::Transport(AppState& state, MediaComponent& media, UserInterface& ui,
                     Sequencer& sequencer)
    : state_(state), media_(media), ui_(ui), sequencer_(sequencer) {}

void Transport::hidari() {
    try {
        // Example: at 0.4 s the target is -0.6, so the position is set to 0.
        const double target = media_.Position() - kStepSeconds;
        media_.SetPosition(target > 0 ? target : 0.0);
    } catch (const std::exception&) {
        // Rewinding is best effort.
    }
}

void Transport::migi() {
    try {
        const double duration = media_.Duration();
        const double position = media_.Position();
        // Already in the last whole second: a step would only hit the end.
        if (RoundHalfToEven(position) >= RoundHalfToEven(duration)) return;
        const double target = position + kStepSeconds;
        // The state is checked only after position and duration are read; when the file is not
        // running, nothing moves.
        if (media_.CurrentState() != media_state::kRunning) return;
        // Example: a position of 40.0 against a duration of 40.7 rounds to 40 and 41, so it
        // passes; the target of 41.0 is past the end, so the position becomes 40.7.
        media_.SetPosition(duration > target ? target : duration);
    } catch (const std::exception&) {
        // Fast forward is best effort.
    }
}

void Transport::PauseClick() {
    switch (media_.CurrentState()) {
        case media_state::kPaused:
            media_.Run();
            // The title is refreshed only on resume; a pause leaves it as it was.
            sequencer_.RefreshPlayTitle();
            break;
        case media_state::kRunning:
            media_.Pause();
            break;
        default:
            break;
    }
}

bool Transport::ForcePause() {
    try {
        if (media_.CurrentState() != media_state::kRunning) return false;
        media_.Pause();
        sequencer_.RefreshPlayTitle();
        return true;
    } catch (const std::exception& failure) {
        // Answering false keeps a failed pause from being followed by a resume.
        ReportRuntimeError(state_.settings, ui_, UiText("Transport", kForcePausePlace),
                           ErrorCodeOf(failure));
        return false;
    }
}

bool Transport::ForceResume() {
    try {
        if (media_.CurrentState() != media_state::kPaused) return false;
        media_.Run();
        return true;
    } catch (const std::exception& failure) {
        ReportRuntimeError(state_.settings, ui_, UiText("Transport", kForceResumePlace),
                           ErrorCodeOf(failure));
        return false;
    }
}

// ForcePause answers false when the file is not running or the pause fails, so a file that was
// already paused is not resumed later.
void Transport::PauseForSettings() { state_.flags.PausedForSettings = ForcePause(); }

void Transport::ResumeAfterSettings() {
    // The flag is left as it is: the next press of Config sets it anew.
    if (!state_.flags.PausedForSettings) return;
    try {
        ForceResume();
        // The title is refreshed even when ForceResume answered false, for example when the file
        // is no longer paused.
        sequencer_.RefreshPlayTitle();
    } catch (const std::exception&) {
        // The dialog closes all the same.
    }
}

void Transport::ShortCutKeyDown(int keyCode, int /*shift*/) {
    ui_.ProcessPendingEvents();

    const int current = media_.CurrentState();
    if (current != media_state::kPaused && current != media_state::kRunning) return;

    switch (keyCode) {
        case key_code::kKeypadPlus:
        case key_code::kPageDown:
            sequencer_.PlayNext();
            break;
        case key_code::kKeypadMinus:
        case key_code::kPageUp:
            sequencer_.PlayPrevious();
            break;
        case key_code::kCtrl:
            migi();
            break;
        case key_code::kShift:
            hidari();
            break;
        case key_code::kBackSpace:
            sequencer_.ReplayClick();
            break;
        case key_code::kF12:
            // F12 toggles the play list window, open or closed.
            if (ui_.IsWindowOpen(WindowId::FileListView)) {
                ui_.CloseWindow(WindowId::FileListView);
            } else {
                ui_.ShowWindow(WindowId::FileListView);
            }
            break;
        case key_code::kF9:
        case key_code::kF10:
        case key_code::kF11:
            // The quick exit: the main window's normal closing path saves everything.
            ui_.CloseWindow(WindowId::Main);
            break;
        default:
            break;
    }
}

}  // namespace rondeka
