/*
 * Chooses between printing the version, printing help and running from the first command-line
 * argument, and builds those texts. Only argv[1] is looked at, and it must match exactly.
 */
#include "core/ProgramArguments.h"

#include "core/ProgramIdentity.h"

namespace rondeka {

std::string_view ProgramVersion() { return kProgramVersion; }

ProgramAction ActionFor(int argc, const char* const argv[]) {
    const std::string first = FirstArgument(argc, argv);
    if (first == "--version") return ProgramAction::PrintVersion;
    if (first == "--help") return ProgramAction::PrintHelp;
    return ProgramAction::Run;
}

std::string FirstArgument(int argc, const char* const argv[]) {
    // A missing argument gives an empty text, which ActionFor treats as Run.
    if (argc < 2 || argv[1] == nullptr) return {};
    return argv[1];
}

std::string VersionText() { return "Rondeka " + std::string(ProgramVersion()) + "\n"; }

std::string HelpText(std::string_view programName) {
    // An empty program name falls back to "rondeka", so the usage line never starts with a blank
    // name.
    const std::string name(programName.empty() ? "rondeka" : programName);
    return "Usage: " + name +
           " [FOLDER|FILE]\n"
           "Plays every playable file found under FOLDER, one after another, or FILE alone.\n"
           "Without an argument the player waits for a folder to be chosen.\n"
           "\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Nothing is printed on the terminal unless something needs doing. With\n"
           "RONDEKA_LOG=1 in the environment the messages of Qt, mpv and the sound system\n"
           "are printed too (RONDEKA_LOG=v for mpv's detailed log).\n";
}

}  // namespace rondeka
