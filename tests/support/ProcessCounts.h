#pragma once
// What this process holds now, counted from the kernel's lists under /proc/self: its threads
// and its open file descriptors.

#include <filesystem>
#include <system_error>

namespace rondeka::test {

// The entries of a folder of /proc/self; 0 when it cannot be read.
inline int ProcSelfEntries(const char* folder) {
    std::error_code ignored;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ignored);
         it != std::filesystem::directory_iterator(); it.increment(ignored)) {
        ++count;
    }
    return count;
}

inline int ThreadCount() { return ProcSelfEntries("/proc/self/task"); }
inline int OpenDescriptorCount() { return ProcSelfEntries("/proc/self/fd"); }

}  // namespace rondeka::test
