#include "core/settings/SettingsLocation.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/program/ProgramIdentity.h"

namespace rondeka {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The folders of installed programs. Root may write them, but a settings file there would be
// a stray file among the system's own, so they count as not writable for everyone.
bool IsSystemProgramFolder(std::string_view folder) {
    return StartsWith(folder, "/usr/") || folder == "/bin/" || folder == "/sbin/";
}

std::string WithSlash(std::string folder) {
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The user's configuration folder, with a trailing "/"; empty when there is none.
std::string ConfigFolder(const SettingsLocationFacts& facts) {
    if (StartsWith(facts.xdgConfigHome, "/")) return WithSlash(facts.xdgConfigHome);
    if (StartsWith(facts.home, "/")) return WithSlash(facts.home) + ".config/";
    return {};
}

}  // namespace

std::string SettingsFileName() { return std::string(kProgramName) + ".ini"; }

std::string ChooseSettingsFilePath(const SettingsLocationFacts& facts,
                                   const FolderWritable& writable) {
    const auto slash = facts.executablePath.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string programFolder = facts.executablePath.substr(0, slash + 1);
    if (!IsSystemProgramFolder(programFolder) && writable(programFolder)) {
        return programFolder + SettingsFileName();
    }
    const std::string config = ConfigFolder(facts);
    if (config.empty()) return {};
    return config + "rondeka/" + SettingsFileName();
}

bool MakeFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

}  // namespace rondeka
