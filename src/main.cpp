// Rondeka: plays every playable file found under a folder, one after another.
//   rondeka [FOLDER|FILE]
//   rondeka --version | --help

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>

#include "core/program/ProcessInfo.h"
#include "core/program/ProgramArguments.h"
#include "core/program/ProgramIdentity.h"
#include "playback/mpv/PictureApplicationAttributes.h"
#include "ui/app/Application.h"
#include "ui/app/ProgramLanguage.h"
#include "ui/app/TerminalLog.h"

int main(int argc, char* argv[]) {
    // Japanese, or English for a desktop in any other language; --help speaks it too.
    rondeka::UseLanguage(rondeka::DesktopLanguage());
    // Answered before any window system is touched, so they work without a display.
    switch (rondeka::ActionFor(argc, argv)) {
    case rondeka::ProgramAction::PrintVersion:
        std::fputs(rondeka::VersionText().c_str(), stdout);
        return 0;
    case rondeka::ProgramAction::PrintHelp:
        std::fputs(rondeka::HelpText(rondeka::ProgramFileNameFor(argv[0])).c_str(), stdout);
        return 0;
    case rondeka::ProgramAction::Run:
        break;
    }

    // Before any library has had a chance to print.
    rondeka::SetUpTerminalLog(rondeka::TerminalLogWanted());

    // mpv shows the picture best in a window of the X display of its own: in a Wayland session
    // the program runs through its X server, unless the user chose a platform. Without X, on
    // Wayland itself, the program draws mpv's frames (see PictureOutput).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "wayland");
        } else {
            // Qt would end with a long note about its platform plugins.
            std::fputs("rondeka: no display to show a window on (DISPLAY is not set); start it "
                       "from a desktop session.\n",
                       stderr);
            return 1;
        }
    }
    rondeka::SetPictureApplicationAttributes(rondeka::RequestedPlatformName(argc, argv));
    // Qt takes its own options (-platform, -style, ...) out of argv here.
    QApplication app(argc, argv);
    // Ties the windows to the installed menu entry (its name and icon on Wayland desktops).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(
        rondeka::kApplicationId.data(), static_cast<qsizetype>(rondeka::kApplicationId.size())));
    // libmpv needs the C number format; Qt has set the user's locale by now.
    std::setlocale(LC_NUMERIC, "C");

    rondeka::Application application(rondeka::DefaultSettingsFilePath());
    return application.Run(rondeka::FirstArgument(argc, argv));
}
