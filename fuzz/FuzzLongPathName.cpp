// ToLongPathName on any bytes: an empty answer, or an absolute path without "." or ".."
// components, doubled or trailing separators or zero bytes, that names an existing entry.
// The paths are taken below a small tree of its own, so that the fuzzer walks real folders,
// links and letter-case variants.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "playlist/PathNames.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A folder with a few entries to find, made once per fuzzing process; the process works in it.
void EnterTree() {
    static const bool entered = [] {
        const std::string root = "/tmp/rondeka-fuzz-tree-" + std::to_string(getpid());
        std::filesystem::create_directories(root + "/Videos/Sub Folder");
        std::filesystem::create_directories(root + "/videos");
        std::filesystem::create_symlink("Videos", root + "/link");
        std::filesystem::create_symlink("nowhere", root + "/dead");
        for (const char* name : {"/Videos/Clip.AVI", "/Videos/Sub Folder/a.mpg", "/x.mov"}) {
            std::FILE* file = std::fopen((root + name).c_str(), "w");
            if (file != nullptr) std::fclose(file);
        }
        return chdir(root.c_str()) == 0;
    }();
    Require(entered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterTree();
    const std::string path(reinterpret_cast<const char*>(data), size);
    const std::string result = rondeka::ToLongPathName(path);
    if (result.empty()) return 0;
    Require(result.front() == '/');
    Require(result.find('\0') == std::string::npos);
    Require(result.find("//") == std::string::npos);
    Require(result == "/" || result.back() != '/');
    Require(result.find("/./") == std::string::npos && result.find("/../") == std::string::npos);
    Require(!result.ends_with("/.") && !result.ends_with("/.."));
    struct stat info;
    Require(lstat(result.c_str(), &info) == 0);
    return 0;
}
