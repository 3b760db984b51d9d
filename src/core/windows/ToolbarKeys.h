#pragma once
// The keys of the main window's toolbar buttons: the toolbar is built from them, its commands
// are dispatched by them, and the logic changes single buttons through them.

namespace rondeka::button {

constexpr const char* OpenDir = "OpenDir";
constexpr const char* PreFile = "PreFile";
constexpr const char* hidari = "hidari";
constexpr const char* migi = "migi";
constexpr const char* NextFile = "NextFile";
constexpr const char* Replay = "Replay";
constexpr const char* Pause = "Pause";
constexpr const char* Temae = "Temae";
constexpr const char* ShowList = "ShowList";
constexpr const char* Config = "Config";
constexpr const char* Exit = "Exit";

}  // namespace rondeka::button
