#pragma once
// What the program leaves its libraries to print on the terminal it was started from. A normal
// run prints nothing there: on a machine without a sound device ALSA and PipeWire would write
// several errors for every file, and Qt its notes besides, none of which asks anything of the
// user. RONDEKA_LOG=1 brings all of them back, with mpv's log, for finding out what went wrong.

#include <string>

namespace rondeka {

// RONDEKA_LOG is set to anything but "" or "0".
bool TerminalLogWanted();

// Without the log: Qt's messages but fatal ones, ALSA's error lines and PipeWire's own log
// are dropped. With it, each library prints as it would by itself. Call it first in main,
// before any of them has started.
void SetUpTerminalLog(bool wanted);

// The least level of mpv's log messages printed: none ("") without the log; with it "info"
// (the tracks of each file, the outputs chosen, warnings and errors), or mpv's "v", "debug" or
// "trace" when RONDEKA_LOG names one of them.
std::string MpvLogLevel();

}  // namespace rondeka
