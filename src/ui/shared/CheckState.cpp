#include "ui/shared/CheckState.h"

#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"

namespace rondeka {
namespace {

// The program cannot go on from an inconsistent state: nothing is closed and nothing written.
void EndAtInternalError(UserInterface& ui) {
    ui.ShowMessage(OkMessage(UiText("CheckState", "内部エラー")));
    ui.EndProgram();
}

}  // namespace

bool CheckStateToFlag(int16_t state, UserInterface& ui) {
    if (state == check_state::kUnchecked) return false;
    if (state == check_state::kChecked) return true;
    EndAtInternalError(ui);
    return false;
}

int16_t FlagToCheckState(int16_t flag, UserInterface& ui) {
    if (flag == flag_value::kTrue) return check_state::kChecked;
    if (flag == flag_value::kFalse) return check_state::kUnchecked;
    EndAtInternalError(ui);
    return check_state::kUnchecked;
}

int16_t FlagToCheckState(bool flag, UserInterface& ui) {
    return FlagToCheckState(flag ? flag_value::kTrue : flag_value::kFalse, ui);
}

}  // namespace rondeka
