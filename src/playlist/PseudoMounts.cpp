/*
 * Reads a mount table in the mountinfo format and sorts its mounts' device numbers into two lists:
 * mounts of pseudo file systems, and mounts whose type is in the whole-listing table. Each line
 * gives the device from its third field, as major:minor, and the type from the first word after
 * the " - " separator; a line where either cannot be found is skipped. ReadMountDevices answers
 * both lists empty when the table cannot be opened, and the single-list functions return only the
 * pseudo part.
 */
#include "playlist/PseudoMounts.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace rondeka {
namespace {

// Compared with the type word exactly, letter case counting; a mount whose type is here goes into
// the pseudo list.
constexpr std::array<std::string_view, 22> kPseudoFileSystems = {
    "proc",       "sysfs",      "devpts",    "devtmpfs", "cgroup",      "cgroup2",
    "securityfs", "pstore",     "bpf",       "debugfs",  "tracefs",     "configfs",
    "fusectl",    "mqueue",     "hugetlbfs", "autofs",   "binfmt_misc", "efivarfs",
    "nsfs",       "rpc_pipefs", "squashfs",  "ramfs",
};

// Mounts of these types go into listedWhole; a type in neither table goes into neither list.
constexpr std::array<std::string_view, 6> kWholeListingFileSystems = {
    "ext2", "ext3", "ext4", "xfs", "btrfs", "tmpfs",
};

// The next word of line from at (words are separated by single spaces); empty at the end.
std::string_view NextWord(std::string_view line, size_t& at) {
    // Each call moves at past exactly one space, so two spaces in a row give an empty word.
    if (at >= line.size()) return {};
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(at, end - at);
    at = end + 1;
    return word;
}

// The text before the first colon and all the text after it must each be read as a decimal number
// up to its end: "8:1" gives makedev(8, 1), while "8:1x" and "8:1:2" fail.
bool ParseDevice(std::string_view text, dev_t& device) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    unsigned int major = 0;
    unsigned int minor = 0;
    const char* first = text.data();
    const char* middle = first + colon;
    const char* last = first + text.size();
    if (std::from_chars(first, middle, major).ptr != middle) return false;
    if (std::from_chars(middle + 1, last, minor).ptr != last) return false;
    device = makedev(major, minor);
    return true;
}

}  // namespace

bool IsPseudoFileSystem(std::string_view type) {
    return std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) !=
           kPseudoFileSystems.end();
}

bool ListsWholeFolders(std::string_view type) {
    return std::find(kWholeListingFileSystems.begin(), kWholeListingFileSystems.end(), type) !=
           kWholeListingFileSystems.end();
}

MountDevices ClassifyMountDevices(std::string_view mountInfo) {
    MountDevices devices;
    size_t lineStart = 0;
    while (lineStart < mountInfo.size()) {
        size_t lineEnd = mountInfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = mountInfo.size();
        const std::string_view line = mountInfo.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        size_t at = 0;
        NextWord(line, at);  // mount ID
        NextWord(line, at);  // parent ID
        dev_t device = 0;
        if (!ParseDevice(NextWord(line, at), device)) continue;
        // Mount points with spaces are written with escapes, so " - " only ever ends the
        // optional fields; the type follows it.
        const size_t separator = line.find(" - ", at);
        if (separator == std::string_view::npos) continue;
        at = separator + 3;
        const std::string_view type = NextWord(line, at);
        // One push per mount line, so a device mounted at two places appears twice.
        if (IsPseudoFileSystem(type)) devices.pseudo.push_back(device);
        if (ListsWholeFolders(type)) devices.listedWhole.push_back(device);
    }
    return devices;
}

std::vector<dev_t> PseudoMountDevices(std::string_view mountInfo) {
    return ClassifyMountDevices(mountInfo).pseudo;
}

MountDevices ReadMountDevices() {
    // The calling process's own table; not opening it leaves both lists empty, so no mount counts
    // as pseudo.
    std::ifstream table("/proc/self/mountinfo");
    if (!table) return {};
    const std::string text((std::istreambuf_iterator<char>(table)),
                           std::istreambuf_iterator<char>());
    return ClassifyMountDevices(text);
}

std::vector<dev_t> ReadPseudoMountDevices() { return ReadMountDevices().pseudo; }

}  // namespace rondeka
