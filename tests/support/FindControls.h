#pragma once
// Finding the program's windows and controls from a test, as a user would: by kind and by
// caption; making a window the active one, as a user's click would; and typing into it.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/WaitFor.h"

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

// Types a key into whatever has the keyboard focus in window, as a user at the keyboard does.
// A window that lost the keyboard to another test takes it back first (as a window manager
// gives it back on a click on its title); the focus inside it stays where it was. Answers
// whether the key was typed.
inline bool TypeInto(QWidget* window, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const bool focused = WaitFor(
        [&] {
            QWidget* focus = QApplication::focusWidget();
            if (focus != nullptr && focus->window() == window) return true;
            window->activateWindow();
            return false;
        },
        1000);
    if (focused) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    return focused;
}

}  // namespace rondeka::test
