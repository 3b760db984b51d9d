#include "core/errors/ErrorReport.h"

#include <exception>

#include "core/program/ProgramIdentity.h"
#include "core/settings/Settings.h"
#include "core/text/UiText.h"
#include "core/windows/UserInterface.h"

namespace rondeka {

void ReportRuntimeError(const Settings& settings, UserInterface& ui, const std::string& place,
                        int code) {
    if (!settings.ShowVBErrMsg) return;
    try {
        MessageRequest box = OkMessage(
            FillIn(UiText("ErrorReport", "エラー番号「%1」%2"), {std::to_string(code), place}),
            MessageIcon::Error);
        box.title = FillIn(UiText("ErrorReport", "%1の実行時エラー"), {kProgramName});
        ui.ShowMessage(box);
    } catch (const std::exception&) {
        // A failure while telling the user about a failure is not reported again.
    }
}

}  // namespace rondeka
