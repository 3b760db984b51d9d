#include "ui/folder/FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace rondeka {
namespace {

// ASCII letters compare without their case; every other byte as it is.
unsigned char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool ReadsBefore(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names that differ only in letter case keep a fixed order
}

}  // namespace

std::string NormalFolderPath(const std::string& path) {
    if (path.empty() || path.front() != '/') return {};
    // On this system std::filesystem::path holds the bytes as they are.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal.back() != '/') normal += '/';
    return normal;
}

std::vector<std::string> FolderChain(const std::string& folder) {
    std::vector<std::string> chain;
    for (std::size_t slash = folder.find('/'); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        chain.push_back(folder.substr(0, slash + 1));
    }
    return chain;
}

std::vector<std::string> ListSubFolders(const std::string& folder) {
    std::vector<std::string> names;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        // "." and "..", and every hidden name, begin with ".".
        if (entry->d_name[0] == '.') continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            isFolder = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), ReadsBefore);
    return names;
}

}  // namespace rondeka
