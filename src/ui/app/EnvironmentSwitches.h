#pragma once
// The switches the program takes from its environment, each read here and nowhere else. All are
// unset in normal use: the tests and the benchmarks set the first three, and a user who wants to
// find out what went wrong sets RONDEKA_LOG.

#include <cstdlib>
#include <string>

namespace rondeka::environment_switch {

namespace detail {
inline const char* Value(const char* name) { return std::getenv(name); }
inline std::string Text(const char* name) {
    const char* value = Value(name);
    return value != nullptr ? value : "";
}
}  // namespace detail

// RONDEKA_AUDIO_OUTPUT: the mpv audio output to use (the tests use "null", so that a machine
// without sound plays the same); empty: mpv's own choice.
inline std::string AudioOutput() { return detail::Text("RONDEKA_AUDIO_OUTPUT"); }

// RONDEKA_EXIT_AT_FIRST_FRAME set: the process ends the moment the first video frame is on the
// screen (the start-up benchmark).
inline bool ExitAtFirstFrame() { return detail::Value("RONDEKA_EXIT_AT_FIRST_FRAME") != nullptr; }

// RONDEKA_EXIT_AT_LIST_END set: the first message box, the end-of-list message when a list has
// played through, ends the program by its normal way out (the resource benchmark).
inline bool ExitAtListEnd() { return detail::Value("RONDEKA_EXIT_AT_LIST_END") != nullptr; }

// RONDEKA_LOG: what the terminal log asks for ("" when unset; see TerminalLog.h).
inline std::string Log() { return detail::Text("RONDEKA_LOG"); }

}  // namespace rondeka::environment_switch
