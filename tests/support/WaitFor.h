#pragma once
// Waiting in a test for something the event loop brings about: a file that opens, a window
// that shows, a reply from the bus.

#include <QElapsedTimer>
#include <QTest>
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

}  // namespace rondeka::test
