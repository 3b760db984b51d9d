#include "playlist/PathNames.h"

#include "core/program/ProcessInfo.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <strings.h>
#include <vector>

namespace rondeka {

namespace {

// Splits at "/" and resolves "." and ".." by name; empty components ("//") are dropped.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// The spelling under which folder stores name: the name itself when listed so; else the one
// entry that matches it without regard to letter case. The name itself when the folder cannot
// be listed (it may be searchable but not readable).
std::string StoredName(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return name;
    std::string caseless;
    while (const dirent* entry = readdir(dir.get())) {
        if (name == entry->d_name) return name;
        if (caseless.empty() && strcasecmp(name.c_str(), entry->d_name) == 0) {
            caseless = entry->d_name;
        }
    }
    return caseless.empty() ? name : caseless;
}

}  // namespace

std::string AddTrailingBackslash(std::string_view text) {
    std::string result(text);
    if (result.empty() || result.back() != '/') result += '/';
    return result;
}

std::string ToLongPathName(std::string_view path) {
    // No file name holds a zero byte; the system would read such a path only up to it and
    // so name another file than the one asked about.
    if (path.empty() || path.find('\0') != std::string_view::npos) return {};
    const std::string absolute =
        path.front() == '/' ? std::string(path) : AddTrailingBackslash(CurrentFolder()) + std::string(path);
    std::string acc;
    for (const std::string& part : Components(absolute)) {
        const std::string folder = acc.empty() ? "/" : acc;
        struct stat info;
        if (lstat((AddTrailingBackslash(folder) + part).c_str(), &info) != 0) return {};
        acc = AddTrailingBackslash(acc) + StoredName(folder, part);
    }
    return acc.empty() ? "/" : acc;
}

}  // namespace rondeka
