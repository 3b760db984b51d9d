/*
 * Maps Qt key values and modifiers to the program's key codes and modifier bits. QtKeyToKeyCode
 * tries the keypad table first when the keypad modifier is set, and falls back to the
 * main-keyboard mapping when the keypad has no code of its own for the key. Letters, digits and
 * function keys map by their offset from the first key of their range, the other keys through a
 * switch, and a key that nothing matches gives 0. The event overload only unpacks the key and the
 * modifiers.
 */
#include "playback/mpv/QtKeyCodes.h"

#include <QKeyEvent>

#include "playback/KeyCodes.h"

namespace rondeka {

namespace {

// Codes of the keypad keys, which Qt reports as the ordinary key plus the keypad modifier.
int KeypadKeyCode(int qtKey) {
    // Keypad digits count up from 96: keypad 7 gives 96 + 7 = 103, while the same key without the
    // keypad modifier gives '7'.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return key_code::kKeypadPlus;
        case Qt::Key_Minus:
            return key_code::kKeypadMinus;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        case Qt::Key_Enter:
            return 13;
        default:
            return -1;  // a key that is not special on the keypad (arrows with NumLock off)
    }
}

}  // namespace

int QtKeyToKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        const int code = KeypadKeyCode(qtKey);
        // A -1 from the keypad table falls through, so the key is mapped as on the main keyboard
        // below.
        if (code >= 0) return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // F1 gives 112 and F24 gives 112 + 23 = 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return key_code::kBackSpace;
        case Qt::Key_Tab:
        // Backtab, which Qt reports for Shift+Tab, gets Tab's code; the Shift still shows in the
        // modifier state.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return key_code::kShift;
        case Qt::Key_Control:
            return key_code::kCtrl;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return key_code::kPageUp;
        case Qt::Key_PageDown:
            return key_code::kPageDown;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

int QtKeyToKeyCode(const QKeyEvent& event) {
    return QtKeyToKeyCode(event.key(), event.modifiers());
}

int QtModifiersToShiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    // Ctrl+Shift gives 1 | 2 = 3; the keypad and meta modifiers add nothing.
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

}  // namespace rondeka
