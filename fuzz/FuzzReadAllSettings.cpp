// Reading every setting from any file content: no crash, every value is the file's value
// when it fits its key's type and the default otherwise, the window positions are on screen,
// and a second reading of the file that the first one left gives the same settings.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/media/MediaTypeTable.h"
#include "core/settings/AtomicFile.h"
#include "core/settings/IniDocument.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValues.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsFile.h"
#include "core/text/AsciiText.h"

namespace {

using namespace rondeka;

void Require(bool condition) {
    if (!condition) std::abort();
}

// One file per fuzzing process, in memory-backed /dev/shm where there is one (every reading
// may write the defaults back, and a disk would make each run wait for its flush).
const std::string& SettingsPath() {
    static const std::string path = [] {
        const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
        return folder + "rondeka-fuzz-" + std::to_string(getpid()) + ".ini";
    }();
    return path;
}

const SettingsEnvironment kEnvironment{{28800, 16200}, "/home/user/videos/", "rondeka"};

// A text as reading keeps it: at most size - 1 bytes of it.
void CheckText(const std::string& text, int size = kSettingsValueSize) {
    Require(text.size() <= static_cast<size_t>(size) - 1);
    Require(text.find('\0') == std::string::npos);
    Require(text.find('\n') == std::string::npos);
}

// The file's value of key is the value read when it fits; otherwise the default is.
// The value as reading sees it: cut like a 256-byte buffer.
std::string StoredText(const IniDocument& file, std::string_view key) {
    return CutToBuffer(file.Value(kSettingsSection, key).value_or(""), kSettingsValueSize);
}

void CheckFlag(const IniDocument& file, std::string_view key, bool read, bool fallback) {
    const auto stored = ParseFlag(StoredText(file, key));
    Require(read == stored.value_or(fallback));
}

void CheckShort(const IniDocument& file, std::string_view key, int16_t read, int16_t fallback) {
    const auto stored = ParseWholeNumber(StoredText(file, key), INT16_MIN, INT16_MAX);
    Require(read == (stored ? *stored : fallback));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = SettingsPath();
    if (!ReplaceFileAtomically(path, bytes)) std::abort();
    const IniDocument given = IniDocument::Parse(bytes);

    SettingsFile file(path);
    Settings first;
    MediaTypeTable table;
    InitMediaTypeTable(table);
    file.ReadAllSettings(kEnvironment, first, table);

    CheckText(first.dirpath, kPathValueSize);
    CheckText(first.LastPath, kPathValueSize);
    CheckText(first.LastFileName, kPathValueSize);
    CheckText(first.UsrOptExt);
    Require(ToUpperAscii(first.UsrOptExt) == first.UsrOptExt);
    Require(!first.dirpath.empty() && !first.LastPath.empty());
    Require(first.LastFreeSizeWidth != -1);
    const auto onScreen = [](int16_t position, double extent) { return position <= 0.9 * extent; };
    const bool moved = first.frmMainx == 9600 && first.frmMainy == 5400 &&
                       first.frmDirSelx == 9600 && first.frmDirSely == 5400 &&
                       first.frmConfigx == 9600 && first.frmConfigy == 5400;
    Require(moved || (onScreen(first.frmMainx, 28800) && onScreen(first.frmDirSelx, 28800) &&
                      onScreen(first.frmConfigx, 28800) && onScreen(first.frmMainy, 16200) &&
                      onScreen(first.frmDirSely, 16200) && onScreen(first.frmConfigy, 16200)));
    CheckFlag(given, "kaifolder", first.kaifolder, true);
    CheckFlag(given, "ShowEndMsg", first.ShowEndMsg, true);
    CheckFlag(given, "fullpath", first.fullpath, false);
    for (size_t row = 0; row < table.size(); ++row) {
        CheckFlag(given, table[row].Caption, table[row].Enabled, row < 3);
    }
    CheckShort(given, "screensize", first.screensize, 0);
    CheckShort(given, "repeat", first.repeat, 0);
    CheckShort(given, "jyunjyo", first.jyunjyo, 0);

    // The defaults written back change nothing that a second reading sees.
    Settings second;
    MediaTypeTable secondTable;
    InitMediaTypeTable(secondTable);
    SettingsFile(path).ReadAllSettings(kEnvironment, second, secondTable);
    Require(second == first);
    for (size_t row = 0; row < table.size(); ++row) {
        Require(secondTable[row].Enabled == table[row].Enabled);
    }
    return 0;
}
