#include "core/program/Lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "core/AppState.h"
#include "core/media/MediaTypeTable.h"
#include "core/program/ProcessInfo.h"
#include "core/program/ProgramIdentity.h"
#include "core/settings/SettingTable.h"
#include "core/text/UiText.h"

namespace rondeka {

namespace {

constexpr double kSecondCopyShift = 200;  // twips

// Positions are 16-bit; a shift that would leave that range stops at its end.
int16_t Shifted(int16_t value) {
    return static_cast<int16_t>(std::min<int>(value + kSecondCopyShift, INT16_MAX));
}

}  // namespace

void CloseAllWindows(UserInterface& ui, WindowId last) {
    // Each close removes a window from the list; the bound only guards against a window that
    // refuses to go, which would otherwise keep this loop turning.
    for (size_t tries = ui.OpenWindows().size(); tries > 0; --tries) {
        const std::vector<WindowId> open = ui.OpenWindows();
        if (open.size() <= 1) break;
        const auto other = std::find_if(open.begin(), open.end(),
                                        [last](WindowId w) { return w != last; });
        if (other == open.end()) break;
        ui.CloseWindow(*other);
    }
    ui.CloseWindow(last);
}

Lifecycle::Lifecycle(AppState& state, UserInterface& ui, SettingsFile& file)
    : state_(state), ui_(ui), file_(file) {}

SettingsEnvironment Lifecycle::Environment() const {
    SettingsEnvironment environment;
    environment.screen = ui_.ScreenSize();
    environment.currentFolder = CurrentFolder();
    environment.programName = ProgramFileNameFor(ExecutablePath());
    return environment;
}

Lifecycle::StartOutcome Lifecycle::RunStartUpSteps(bool otherCopyRunning) {
    state_.AppName = kProgramName;
    InitMediaTypeTable(state_.mediaTypes);
    ResetPlayList(state_.playList);

    // An earlier run killed while writing may have left its temporary file behind.
    file_.RemoveStaleTemporaryFiles();
    if (!file_.ProbeSettingsFile(TimeOfDayText())) {
        MessageRequest box;
        box.text = SettingsProbeFailedMessage();
        box.title = SettingsProbeFailedTitle();
        box.buttons = MessageButtons::YesNo;
        box.defaultButton = MessageAnswer::No;
        if (ui_.ShowMessage(box) != MessageAnswer::Yes) {
            ui_.EndProgram();
            return StartOutcome::Ended;
        }
        return StartOutcome::WithoutSettings;
    }

    file_.ReadAllSettings(Environment(), state_.settings, state_.mediaTypes);
    if (!CheckSecondCopy(otherCopyRunning)) return StartOutcome::Ended;
    return StartOutcome::WithSettings;
}

bool Lifecycle::CheckSecondCopy(bool otherCopyRunning) {
    if (!otherCopyRunning) return true;
    Settings& settings = state_.settings;
    const int16_t x = Shifted(settings.frmMainx);
    const int16_t y = Shifted(settings.frmMainy);
    if (settings.nijyukidouboushi) {
        MessageRequest box;
        box.text = UiText("Lifecycle", "既に起動しています。2重起動しますか？");
        box.buttons = MessageButtons::OkCancel;
        box.defaultButton = MessageAnswer::Ok;
        if (ui_.ShowMessage(box) != MessageAnswer::Ok) {
            ui_.EndProgram();
            return false;
        }
    }
    settings.frmMainx = x;
    settings.frmMainy = y;
    // Written at once, so that a further copy started meanwhile opens another step away.
    file_.WriteSetting(settings, &Settings::frmMainx);
    file_.WriteSetting(settings, &Settings::frmMainy);
    return true;
}

void Lifecycle::PlaceMainWindow() {
    ui_.MoveWindow(WindowId::Main, state_.settings.frmMainx, state_.settings.frmMainy);
}

void Lifecycle::MainCloseRequested() {
    file_.WriteAllSettings(Environment(), ui_.WindowRect(WindowId::Main), state_.settings,
                           state_.mediaTypes);
    CloseAllWindows(ui_, WindowId::Main);
}

void Lifecycle::SaveLastPlaySettings() {
    const Settings& s = state_.settings;
    const bool played = !s.LastFileName.empty();
    try {
        for (const SettingRow* row : SettingClosingOrder()) {
            if (row->closing.when == ClosingWrite::When::AfterAPlay && !played) continue;
            file_.WriteSetting(s, row->field);
        }
    } catch (const std::exception&) {
        // On the way out a failing write ends the writing; the program still closes.
    }
}

}  // namespace rondeka
