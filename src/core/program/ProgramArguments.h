#pragma once
// What the program's arguments ask for. The first argument is taken whole, as the shell or the
// file manager split it, so a path with spaces names one file or folder; the rest are ignored.
// "--version" and "--help" are answered on the terminal before any window is made.

#include <string>
#include <string_view>

namespace rondeka {

enum class ProgramAction { Run, PrintVersion, PrintHelp };

// The version the program reports: "0.810".
std::string_view ProgramVersion();

// PrintVersion for a first argument "--version", PrintHelp for "--help", Run otherwise.
ProgramAction ActionFor(int argc, const char* const argv[]);

// The first argument after the program's name, whole; empty when there is none.
std::string FirstArgument(int argc, const char* const argv[]);

// "Rondeka 0.810" and a line end.
std::string VersionText();
// A short usage in the program's language, naming the program as programName.
std::string HelpText(std::string_view programName);

}  // namespace rondeka
