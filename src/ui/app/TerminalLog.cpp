#include "ui/app/TerminalLog.h"

#include <alsa/asoundlib.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ui/app/EnvironmentSwitches.h"

namespace rondeka {

namespace {

// Qt ends the program itself after a fatal message: that one is still worth reading.
void OnlyFatalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

void NoAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool TerminalLogWanted() {
    const std::string value = environment_switch::Log();
    return !value.empty() && value != "0";
}

void SetUpTerminalLog(bool wanted) {
    if (wanted) return;
    qInstallMessageHandler(OnlyFatalQtMessages);
    // ALSA reports every failed probe of a sound device (mpv tries one for each file).
    snd_lib_error_set_handler(NoAlsaErrors);
    // PipeWire's client library logs its missing configuration where no sound server runs;
    // a level the user set stands.
    setenv("PIPEWIRE_DEBUG", "0", /*overwrite=*/0);
}

std::string MpvLogLevel() {
    if (!TerminalLogWanted()) return {};
    const std::string value = environment_switch::Log();
    return value == "v" || value == "debug" || value == "trace" ? value : "info";
}

}  // namespace rondeka
