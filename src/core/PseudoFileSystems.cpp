/*
 * Recognises kernel and device file system types by exact, case-sensitive comparison with a fixed
 * list of mount-table names.
 */
#include "core/PseudoFileSystems.h"

#include <algorithm>
#include <array>

namespace rondeka {
namespace {

constexpr std::array<std::string_view, 22> kPseudoFileSystems = {
    "proc",       "sysfs",      "devpts",    "devtmpfs", "cgroup",      "cgroup2",
    "securityfs", "pstore",     "bpf",       "debugfs",  "tracefs",     "configfs",
    "fusectl",    "mqueue",     "hugetlbfs", "autofs",   "binfmt_misc", "efivarfs",
    "nsfs",       "rpc_pipefs", "squashfs",  "ramfs",
};

}  // namespace

bool IsPseudoFileSystem(std::string_view type) {
    // Linear search over the list; an unknown or empty type gives false.
    return std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), type) !=
           kPseudoFileSystems.end();
}

}  // namespace rondeka
