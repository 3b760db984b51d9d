// The pure helpers of the libmpv component: the key table, the picture area of each size mode
// and the time panel's text.

#include <gtest/gtest.h>

#include "playback/KeyCodes.h"
#include "playback/MediaComponent.h"
#include "playback/mpv/PictureArea.h"
#include "playback/mpv/PlayingTimeText.h"
#include "playback/mpv/QtKeyCodes.h"

namespace rondeka {
namespace {

// One row of the key table: a Qt key, its modifiers, and the code QtKeyToKeyCode must return,
// where 0 means the key has no code.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

TEST(QtKeyCodesTest, MapsTheShortcutKeysAndTellsTheKeypadApart) {
    // The keypad flag picks the code: keypad plus and minus map but the main keyboard's do not,
    // and keypad 7 gives 103 where the main 7 gives '7'. Shift leaves PageDown alone, and Eacute
    // and Key_unknown give 0.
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
        // On failure the row is named by its key and modifier flags in hex.
        EXPECT_EQ(QtKeyToKeyCode(c.qtKey, c.modifiers), c.code)
            << "key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
    }
}

TEST(QtKeyCodesTest, ShiftStateAddsShiftCtrlAndAlt) {
    EXPECT_EQ(QtModifiersToShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(QtModifiersToShiftState(Qt::ShiftModifier), 1);
    // Shift adds 1, Control 2 and Alt 4, so all three give 7, while the keypad flag adds nothing.
    EXPECT_EQ(QtModifiersToShiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(QtModifiersToShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
              7);
}

TEST(PictureAreaTest, SizesOfEachMode) {
    const PixelSize screen{1920, 1080};
    const PixelSize picture{160, 120};  // 4:3
    // Each row pairs a size mode with the area expected for the 160x120 picture on the 1920x1080
    // screen.
    struct Case {
        int mode;
        PixelSize expected;
    };
    // The expected sizes round to the nearest pixel. A quarter of the screen is 518400 pixels,
    // which at 4:3 is 831.4 x 623.5, so 831x624. Half is 1036800 pixels, which is 1175.8 x 881.8,
    // so 1176x882. Fill-window and the unknown mode 7 both give 0x0.
    const Case cases[] = {
        {picture_size::kOwnSize, {160, 120}},
        {picture_size::kDouble, {320, 240}},
        // A sixteenth of 1920x1080 is 129600 pixels; at 4:3 that is 415.7 x 311.8.
        {picture_size::kSixteenthOfScreen, {416, 312}},
        {picture_size::kQuarterOfScreen, {831, 624}},
        {picture_size::kHalfOfScreen, {1176, 882}},
        {picture_size::kFillWindow, {0, 0}},
        {7, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureAreaSize(c.mode, picture, screen), c.expected) << "mode " << c.mode;
    }
    // Wide pictures keep their aspect too.
    const PixelSize wide = PictureAreaSize(picture_size::kQuarterOfScreen, {1280, 720}, screen);
    // 518400 pixels at 16:9 is exactly 960x540, a quarter of the same-aspect screen.
    EXPECT_EQ(wide, (PixelSize{960, 540}));
}

TEST(PictureAreaTest, NoPictureTakesNoArea) {
    for (int mode : {0, 1, 2, 3, 4}) {
        // With a 0x0 picture, every mode from 0 to 4 must give 0x0 and take no area from the
        // screen.
        EXPECT_EQ(PictureAreaSize(mode, {0, 0}, {1920, 1080}), (PixelSize{0, 0}));
    }
}

TEST(PlayingTimeTextTest, MinutesAndSecondsWithHoursWhenLong) {
    // Seconds are truncated, so 1.9 shows as 00:01.
    EXPECT_EQ(PlayingTimeText(1.9, 3.0), "00:01 / 00:03");
    EXPECT_EQ(PlayingTimeText(0, 0), "00:00 / 00:00");
    // A negative position shows as 00:00, and 61.5 truncates to 01:01.
    EXPECT_EQ(PlayingTimeText(-1, 61.5), "00:00 / 01:01");
    // Each side is formatted on its own, so hours appear only on the side that reaches an hour,
    // unpadded.
    EXPECT_EQ(PlayingTimeText(3599.9, 3600), "59:59 / 1:00:00");
    // 0.0 / 0.0 is NaN and shows as 00:00. 36062 seconds is 10 h 1 min 2 s.
    EXPECT_EQ(PlayingTimeText(0.0 / 0.0, 36000 + 62), "00:00 / 10:01:02");
}

}  // namespace
}  // namespace rondeka
