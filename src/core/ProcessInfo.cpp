/*
 * Answers questions about the running process on Linux: the executable's path, read from
 * /proc/self/exe, and the settings file path and program name derived from it, the working folder,
 * and the local time of day. Lookups that fail give an empty text, or "00:00:00" for the time.
 */
#include "core/ProcessInfo.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace rondeka {

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink adds no terminating null and returns the byte count; a result that fills the
        // whole buffer may be a cut path, so only a shorter one is taken.
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);  // the path may have been cut: try a larger buffer
    }
}

std::string SettingsFilePathFor(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    if (slash == std::string::npos) return {};
    // For "/opt/r/rondeka" this gives "/opt/r/Rondeka.ini"; a path without "/" gives an empty
    // text.
    return executablePath.substr(0, slash + 1) + "Rondeka.ini";
}

std::string DefaultSettingsFilePath() { return SettingsFilePathFor(ExecutablePath()); }

std::string ProgramFileNameFor(const std::string& executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const auto dot = name.rfind('.');
    // dot > 0 keeps a name that starts with its only dot, such as ".rondeka", whole, while
    // "player.bin" becomes "player".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE while the buffer is too small, so it is doubled until the path
    // fits; any other error gives an empty text.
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
