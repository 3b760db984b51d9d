#pragma once
// Running the whole program inside a test, as a user meets it: helpers shared by the tests
// that start the real Application under Xvfb.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "ui/app/Application.h"

namespace rondeka::test {

// Waits, letting events run, until done() holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

// The program's environment in a test: the running-copy lock in runtimeFolder, so that no
// other run counts as a second copy, and silent sound.
inline void UseTestEnvironment(const std::string& runtimeFolder) {
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    setenv("RONDEKA_AUDIO_OUTPUT", "null", 1);
}

// Runs the program until it ends; `during` is called once, with the application, as soon as
// the main window is shown. The window is polled for rather than waited for: the start-up
// itself lets events run (a search from the command line) and must not be held up there.
// A `during` that leaves the program running (a failed expectation) has it closed.
inline void RunProgram(const std::string& settingsPath, const std::string& commandLine,
                       const std::function<void(Application&)>& during) {
    Application app(settingsPath);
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

}  // namespace rondeka::test
