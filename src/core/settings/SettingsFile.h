#pragma once
// The settings file: one INI file beside the program, section "Rondeka", that holds every
// setting between runs. ProbeSettingsFile checks at start-up that it can be written,
// ReadAllSettings fills Settings and the media type groups' Enabled flags from it (writing
// back the default of every missing key), and WriteAllSettings stores them again. Which keys
// there are, their defaults and their two orders are those of the settings table.
//
// Values are read as the key's type: a flag is "True" or "False" in any letter case; a short
// or long number is a decimal number, rounded to a whole number with a half going to the even
// neighbour, that must fit 16 or 32 signed bits. A mode outside its range (a screensize of 7,
// say) is kept as it is: the part of the program that uses it tells the user.
// A key that is missing, or present with nothing after "=", takes its default, and the default
// is written to the file. A value that does not fit its key's type (a flag such as "yes", a
// number such as "abc", or "40000" for a short number) also takes the key's
// default, but in memory only: the file keeps what the user wrote there.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/media/MediaTypeTable.h"
#include "core/program/ProgramIdentity.h"
#include "core/settings/SettingTable.h"
#include "core/windows/Twips.h"

namespace rondeka {

// The one section of the settings file, named by the program ("Rondeka").
inline constexpr std::string_view kSettingsSection = kProgramName;

// The title of the message box shown when the probe fails (buttons Yes and No, No the
// default, no icon).
std::string SettingsProbeFailedTitle();
// Its text: five lines joined by CR LF, the last asking whether to go on starting.
std::string SettingsProbeFailedMessage();

// The value of key in section of the INI file at path file, at most size - 1 bytes of it.
// When that value is empty (the key is missing or has nothing after "=") and defaultValue is
// not, the answer is defaultValue, which is written to the file under key at once.
std::string ReadIniValue(std::string_view section, std::string_view key,
                         std::string_view defaultValue, const std::string& file, int size);

// Writes key = value into section of the INI file at path file; true when the file was
// written. The file and the section are created when missing.
bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file);

// What the settings need from outside the logic.
struct SettingsEnvironment {
    TwipsSize screen;           // the whole screen, twips: the base of the window position defaults
    std::string currentFolder;  // the process's current folder: the default of dirpath and LastPath
    std::string programName;    // the program file's name without extension, stored as EXEName
};

class SettingsFile {
public:
    // path: the settings file, normally DefaultSettingsFilePath().
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // ReadIniValue on the settings section with the key's buffer size (ValueSizeOf: 256 bytes,
    // or a path's), defaults written at once.
    std::string ReadSetting(std::string_view key, std::string_view defaultValue);
    // WriteIniValue on the settings section.
    bool WriteSetting(std::string_view key, std::string_view value);
    // Writes the value that settings holds for one of its members under that member's key.
    bool WriteSetting(const Settings& settings, const SettingField& field);

    // Removes the temporary files that a killed earlier run left beside the settings file
    // (see RemoveStaleTemporaryFiles); answers how many.
    int RemoveStaleTemporaryFiles();

    // Writes timeOfDay ("HH:MM:SS") under the probe's key, Hello; true when the file could be
    // written.
    bool ProbeSettingsFile(const std::string& timeOfDay);

    // Reads every setting into settings and every group's Enabled flag into table, in the
    // order that is also the order of keys in a new file. The file is read once, and the
    // defaults of missing keys are written back together in one replacement of the file
    // (the same file as writing them one by one would give). Window positions beyond 90% of
    // the screen move all six positions to a third of the screen; a LastFreeSizeWidth of -1
    // becomes 4700 or 2105; UsrOptExt is held in upper case.
    void ReadAllSettings(const SettingsEnvironment& environment, Settings& settings,
                         MediaTypeTable& table);

    // Stores every setting that the program keeps in the file (not LastFileName, LastPath
    // and LastFreeSize...) in one replacement of the file. frmMainx and frmMainy are taken
    // from mainWindow, the main window's current outer place in twips, not from settings.
    // False when the file could not be replaced (a full disk, a folder gone): the old file
    // is then exactly as it was.
    bool WriteAllSettings(const SettingsEnvironment& environment, const TwipsRect& mainWindow,
                          const Settings& settings, const MediaTypeTable& table);

private:
    std::string path_;
};

}  // namespace rondeka
