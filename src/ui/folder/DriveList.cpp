#include "ui/folder/DriveList.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "playlist/PathKind.h"
#include "playlist/PseudoMounts.h"

namespace rondeka {
namespace {

// Folders of the system's own run-time state: nothing there is for the user to play, but for
// the removable media and network shares the desktop mounts under /run (below).
constexpr std::array<std::string_view, 4> kSystemFolders = {"/run/", "/dev/", "/sys/", "/proc/"};

constexpr std::array<std::string_view, 10> kNetworkFileSystems = {
    "nfs",   "nfs4",       "cifs",        "smb3",  "smbfs",
    "9p",    "fuse.sshfs", "fuse.rclone", "davfs", "fuse.gvfsd-fuse",
};

// Where the desktop mounts what a user plugs in or connects to: udisks under /run/media/USER/,
// and GVfs its network shares and phones under /run/user/UID/gvfs/.
bool UserMountUnderRun(const std::string& mountPoint) {
    if (mountPoint.rfind("/run/media/", 0) == 0) return true;
    constexpr std::string_view kUsers = "/run/user/";
    if (mountPoint.rfind(kUsers, 0) != 0) return false;
    const std::size_t uidEnd = mountPoint.find('/', kUsers.size());
    return uidEnd != std::string::npos && mountPoint.compare(uidEnd, 6, "/gvfs/") == 0;
}

bool Holds(const std::string& mountPoint, const std::string& path) {
    // mountPoint ends in "/": "/media/a/" holds "/media/a/x" and "/media/a" but not "/media/ab".
    if (path.compare(0, mountPoint.size(), mountPoint) == 0) return true;
    return path.size() + 1 == mountPoint.size() && mountPoint.compare(0, path.size(), path) == 0;
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& set, const std::string& value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool Browsable(const Volume& volume, const std::string& home) {
    if (volume.mountPoint == "/") return true;
    if (IsPseudoFileSystem(volume.fileSystemType)) return false;
    if (!UserMountUnderRun(volume.mountPoint) &&
        std::any_of(kSystemFolders.begin(), kSystemFolders.end(), [&](std::string_view folder) {
            return volume.mountPoint.compare(0, folder.size(), folder) == 0;
        })) {
        return false;
    }
    // A file bound into place (a container's /etc/hosts) is no drive.
    if (!IsFolder(volume.mountPoint)) return false;
    if (!home.empty() && Holds(volume.mountPoint, home)) return true;
    return OneOf(kNetworkFileSystems, volume.fileSystemType) ||
           volume.device.rfind("/dev/", 0) == 0 || volume.fileSystemType == "tmpfs";
}

}  // namespace

std::vector<Volume> BrowsableVolumes(const std::vector<Volume>& mounted, const std::string& home) {
    std::vector<Volume> drives;
    for (const Volume& volume : mounted) {
        if (volume.mountPoint.empty() || volume.mountPoint.back() != '/') continue;
        // The same place mounted twice is listed once.
        if (std::any_of(drives.begin(), drives.end(),
                        [&](const Volume& v) { return v.mountPoint == volume.mountPoint; })) {
            continue;
        }
        if (Browsable(volume, home)) drives.push_back(volume);
    }
    std::sort(drives.begin(), drives.end(),
              [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });
    return drives;
}

int DriveOf(const std::vector<Volume>& drives, const std::string& path) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(drives.size()); ++i) {
        const std::string& mount = drives[static_cast<std::size_t>(i)].mountPoint;
        if (!Holds(mount, path)) continue;
        if (best < 0 || mount.size() > drives[static_cast<std::size_t>(best)].mountPoint.size()) {
            best = i;
        }
    }
    return best;
}

std::string DriveText(const Volume& volume) {
    if (volume.label.empty()) return volume.mountPoint;
    return volume.mountPoint + " [" + volume.label + "]";
}

}  // namespace rondeka
