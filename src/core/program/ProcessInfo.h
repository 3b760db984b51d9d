#pragma once
// Facts about the running process that the settings and the folder dialog need: where the
// program file lives, its name, the user's home folder, the current folder and the time of day. The settings logic takes these as plain
// values; these functions are where the start-up code gets them.

#include <string>

namespace rondeka {

// The running program file's full path (from /proc/self/exe); empty when it cannot be read.
std::string ExecutablePath();

// The settings file of the running program (see SettingsLocation.h): beside the program file
// when its folder is writable, else in the user's configuration folder, which is made here
// when missing. Empty when neither can be found, so that every write fails and the probe
// reports it.
std::string DefaultSettingsFilePath();

// The file name of executablePath without its folder and without its extension (the text
// from the last "." on, unless the name starts with that "."): "/opt/x/rondeka" -> "rondeka".
std::string ProgramFileNameFor(const std::string& executablePath);

// The user's home folder: $HOME when it is set and not empty, else the one the password
// database gives the user; empty when neither is known.
std::string HomeFolder();

// The process's current folder, with a trailing "/"; empty when it cannot be read.
std::string CurrentFolder();

// The local time of day as "HH:MM:SS".
std::string TimeOfDayText();

}  // namespace rondeka
