// The libmpv component's table from Qt keys to the shortcut key codes.

#include <gtest/gtest.h>

#include "playback/KeyCodes.h"
#include "playback/mpv/QtKeyCodes.h"

namespace rondeka {
namespace {

// One row of the table: a Qt key, the modifiers it came with, and the code QtKeyToKeyCode is
// expected to give, with 0 where no code is expected.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

TEST(QtKeyCodesTest, MapsTheShortcutKeysAndTellsTheKeypadApart) {
    // The same Qt key is expected to give different codes by whether the keypad modifier is set:
    // plus and minus give codes only from the keypad, keypad 7 gives 103 rather than '7', while
    // Shift on PageDown changes nothing.
    const KeyCase cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, key_code::kKeypadPlus},
        {Qt::Key_Minus, Qt::KeypadModifier, key_code::kKeypadMinus},
        {Qt::Key_Plus, Qt::NoModifier, 0},  // the main keyboard's plus is no shortcut
        {Qt::Key_Minus, Qt::NoModifier, 0},
        {Qt::Key_PageDown, Qt::NoModifier, key_code::kPageDown},
        {Qt::Key_PageDown, Qt::ShiftModifier, key_code::kPageDown},
        {Qt::Key_PageUp, Qt::NoModifier, key_code::kPageUp},
        {Qt::Key_Control, Qt::ControlModifier, key_code::kCtrl},
        {Qt::Key_Shift, Qt::ShiftModifier, key_code::kShift},
        {Qt::Key_Backspace, Qt::NoModifier, key_code::kBackSpace},
        {Qt::Key_F9, Qt::NoModifier, key_code::kF9},
        {Qt::Key_F10, Qt::NoModifier, key_code::kF10},
        {Qt::Key_F11, Qt::NoModifier, key_code::kF11},
        {Qt::Key_F12, Qt::NoModifier, key_code::kF12},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_7, Qt::NoModifier, '7'},
        {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_Left, Qt::KeypadModifier, 37},  // keypad arrow with NumLock off
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const KeyCase& c : cases) {
        // The key and modifiers are printed in hex so a failing row can be matched against the
        // Qt::Key constants.
        EXPECT_EQ(QtKeyToKeyCode(c.qtKey, c.modifiers), c.code)
            << "key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
    }
}

TEST(QtKeyCodesTest, ShiftStateAddsShiftCtrlAndAlt) {
    // The expected values read the shift state as bits, Shift 1, Control 2, Alt 4, so all three
    // give 7; the keypad modifier adds nothing, since Control with it still gives 2.
    EXPECT_EQ(QtModifiersToShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(QtModifiersToShiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(QtModifiersToShiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(QtModifiersToShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
              7);
}

}  // namespace
}  // namespace rondeka
