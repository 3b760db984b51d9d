/*
 * Gathers facts about the process with plain POSIX calls, and each function answers an empty
 * string (or "00:00:00" for the time) rather than failing. DefaultSettingsFilePath is the only one
 * that combines the others: it collects the executable path, $XDG_CONFIG_HOME and the home folder,
 * lets ChooseSettingsFilePath pick a path, then makes that path's folder.
 */
#include "core/program/ProcessInfo.h"

#include "core/settings/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace rondeka {

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink adds no terminating zero and gives no sign of a cut path, except a length equal
        // to the buffer size, so only a shorter length is taken as the whole path.
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);  // the path may have been cut: try a larger buffer
    }
}

std::string DefaultSettingsFilePath() {
    SettingsLocationFacts facts;
    facts.executablePath = ExecutablePath();
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) facts.xdgConfigHome = config;
    facts.home = HomeFolder();
    // The callback answers whether this user may create files in a folder and enter it.
    const std::string path = ChooseSettingsFilePath(facts, [](const std::string& folder) {
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
    });
    // A folder that cannot be made leaves the path as it is: the probe's write fails and the
    // user is asked whether to go on without settings.
    if (!path.empty()) MakeFolderOf(path);
    return path;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return {};
}

std::string ProgramFileNameFor(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const auto dot = name.rfind('.');
    // The dot > 0 test keeps a name that starts with its only dot whole: "/x/.rondeka" gives
    // ".rondeka", and "/x/a.b.c" gives "a.b".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    // getcwd reports a buffer that is too small with ERANGE, and only then is the buffer doubled;
    // any other error ends with an empty result.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    std::string folder(buffer.data());
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string TimeOfDayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return "00:00:00";
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace rondeka
