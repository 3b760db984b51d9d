#pragma once
// Waiting in a test for something the event loop brings about (a file that opens, a window that
// shows, a reply from the bus), and checking that something does not happen. Tests never sleep
// a fixed time of their own: they wait for what they mean through WaitFor, or check that
// nothing changes through StaysTrue.

#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <functional>

namespace rondeka::test {

// Lets events run until done() holds or the time is up; answers whether it holds. done() is
// asked first, before any event runs, and then every 20 ms. The limit is generous: libmpv and
// software OpenGL are slow on a loaded machine.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

// How long a check that nothing happens lets events run: 500 ms, or RONDEKA_TEST_QUIET_MS. A
// change the program would make by mistake (a file that starts by itself, a message) comes
// within a few turns of the event loop; a slower machine may want more.
inline int QuietMilliseconds() {
    const char* value = std::getenv("RONDEKA_TEST_QUIET_MS");
    const int milliseconds = value != nullptr ? std::atoi(value) : 0;
    return milliseconds > 0 ? milliseconds : 500;
}

// Lets events run for the quiet time and answers whether holds() held all along: asked first,
// then every 20 ms, and once more at the end. It stops asking at the first miss.
inline bool StaysTrue(const std::function<bool()>& holds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < QuietMilliseconds()) {
        if (!holds()) return false;
        QTest::qWait(20);
    }
    return holds();
}

}  // namespace rondeka::test
