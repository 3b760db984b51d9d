#pragma once
// Running the whole program inside a test, as a user meets it: the fixture of the tests that
// start the real Application under Xvfb.

#include <gtest/gtest.h>

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/settings/IniFile.h"
#include "core/settings/SettingTable.h"
#include "support/KeepPicture.h"
#include "support/MessageAnswerer.h"
#include "support/TempFolder.h"
#include "support/TestMedia.h"
#include "support/WaitFor.h"
#include "ui/app/Application.h"

namespace rondeka::test {

// A test of the whole program. Its settings file is in a fresh folder of its own; the
// running-copy lock is in another, so that no other run counts as a second copy; sound is
// silent.
class RunningProgramTest : public testing::Test {
protected:
    RunningProgramTest() {
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        setenv("RONDEKA_AUDIO_OUTPUT", "null", 1);
    }

    // Runs the program with this command line until it ends; `during` is called once, with the
    // application, as soon as the main window is shown. The window is polled for rather than
    // waited for: the start-up itself lets events run (a search from the command line) and
    // must not be held up there. A `during` that leaves the program running (a failed
    // expectation) has it closed.
    void RunProgram(const std::string& commandLine,
                    const std::function<void(Application&)>& during) {
        Application app(settingsPath_);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!app.Window() || !app.Window()->isVisible()) return;
            poll.stop();
            during(app);
            if (!app.Window()->IsClosing()) app.Window()->close();
        });
        poll.start(20);
        app.Run(commandLine);
    }

    // A value of the program's section in the settings file, as long as a path may be.
    std::string Value(const std::string& key) const {
        return IniFile(settingsPath_).ReadValue("Rondeka", key, kPathValueSize);
    }

    // The main window's title.
    static std::string Title(Application& app) { return app.Window()->windowTitle().toStdString(); }

    TempFolder runtime_;
    TempFolder folder_;  // the test's own files, the settings file among them
    const std::string settingsPath_ = folder_.path() + "Rondeka.ini";
};

}  // namespace rondeka::test
