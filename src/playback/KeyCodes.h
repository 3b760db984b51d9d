#pragma once
// The key codes the keyboard shortcuts act on. The Qt windows translate their key events into
// these codes with one table (playback/mpv/QtKeyCodes.h).

namespace rondeka::key_code {

constexpr int kBackSpace = 8;
// Not a shortcut: the play list window plays its highlighted line on it.
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kCtrl = 17;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kKeypadPlus = 107;
constexpr int kKeypadMinus = 109;
constexpr int kF9 = 120;
constexpr int kF10 = 121;
constexpr int kF11 = 122;
constexpr int kF12 = 123;

}  // namespace rondeka::key_code
