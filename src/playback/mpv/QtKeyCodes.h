#pragma once
// The one table from Qt's key events to the key codes the keyboard shortcuts act on
// (playback/KeyCodes.h), shared by the media component and the play list window.

#include <Qt>

class QKeyEvent;

namespace rondeka {

// The key code of a key event, with the keypad told apart from the main keyboard by the
// event's keypad modifier; 0 for a key that has no code.
int QtKeyToKeyCode(const QKeyEvent& event);
int QtKeyToKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The modifier state as the key events report it: 1 Shift, 2 Ctrl, 4 Alt, added together.
int QtModifiersToShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace rondeka
