// Rondeka: plays every playable file found under a folder, one after another.
//   rondeka [FOLDER|FILE]

#include <QApplication>
#include <clocale>
#include <string>

#include "core/ProcessInfo.h"
#include "ui/Application.h"

int main(int argc, char* argv[]) {
    // Going full screen moves the picture to another window; a shared context keeps it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // libmpv needs the C number format; Qt has set the user's locale by now.
    std::setlocale(LC_NUMERIC, "C");

    // The command line as one text after the program's name; its first word is what counts.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    rondeka::Application application(rondeka::DefaultSettingsFilePath());
    return application.Run(commandLine);
}
