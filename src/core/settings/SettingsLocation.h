#pragma once
// Where the settings file lives. A copy of the program in a folder it may write keeps
// "Rondeka.ini" beside itself, so that it can be carried around with its settings. An installed
// program's folder is the system's and is not written: its settings file is "Rondeka.ini" in
// the user's configuration folder, $XDG_CONFIG_HOME/rondeka/ (by default ~/.config/rondeka/).

#include <functional>
#include <string>

namespace rondeka {

struct SettingsLocationFacts {
    std::string executablePath;  // the running program file; empty when unknown
    std::string xdgConfigHome;   // $XDG_CONFIG_HOME; used only when it is an absolute path
    std::string home;            // the user's home folder
};

// The settings file's name: the program's name and ".ini", "Rondeka.ini".
std::string SettingsFileName();

// True when the program may create and replace files in folder (a path ending in "/").
using FolderWritable = std::function<bool(const std::string& folder)>;

// The settings file's path for these facts. Empty when the program's folder is unknown, or when
// it is not writable and there is no configuration folder either: every write then fails and
// the start-up probe says so.
std::string ChooseSettingsFilePath(const SettingsLocationFacts& facts,
                                   const FolderWritable& writable);

// Creates the folder that holds path, with its parents, when it is missing. False when it could
// not be made.
bool MakeFolderOf(const std::string& path);

}  // namespace rondeka
