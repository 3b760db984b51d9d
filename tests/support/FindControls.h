#pragma once
// Finding the program's windows and controls from a test, as a user would: by kind and by
// caption.

#include <QApplication>
#include <QString>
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

}  // namespace rondeka::test
