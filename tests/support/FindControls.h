#pragma once
// Finding the program's windows and controls from a test, as a user would: by kind and by
// caption; and making a window the active one, as a user's click would.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace rondeka::test {

// The shown top-level window of this kind, or null.
template <typename Window>
Window* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(w); window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// The control of a window with this caption, or null.
template <typename Control>
Control* Captioned(QWidget* window, const char* caption) {
    for (Control* c : window->findChildren<Control*>()) {
        if (c->text() == QString::fromUtf8(caption)) return c;
    }
    return nullptr;
}

// Makes a shown window the active one and answers whether it became so. The GUI tests share
// one X display and run two at a time, so the other test may take the focus in between: the
// window asks again until it holds it.
inline bool MakeActive(QWidget* window) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 1000)) return true;
    }
    return false;
}

}  // namespace rondeka::test
