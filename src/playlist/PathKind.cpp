/*
 * Classifies a path with stat, which follows links, as folder, file or unreadable; IsFolder tests
 * only the folder answer.
 */
#include "playlist/PathKind.h"

#include <sys/stat.h>

namespace rondeka {

int32_t GetPathKind(const std::string& path) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return PathUnreadable;
    return S_ISDIR(info.st_mode) ? PathIsFolder : PathIsFile;
}

bool IsFolder(const std::string& path) { return GetPathKind(path) == PathIsFolder; }

}  // namespace rondeka
