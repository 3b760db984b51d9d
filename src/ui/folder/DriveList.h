#pragma once
// The drives of the folder dialog: the mounted volumes a user browses. Which volumes count, how
// each is named and which one holds a path are decided here, without Qt; the volumes
// themselves come from a VolumeSource (the Qt side reads them with QStorageInfo).

#include <string>
#include <vector>

namespace rondeka {

struct Volume {
    std::string mountPoint;  // always ends in "/"
    std::string label;       // may be empty
    std::string fileSystemType;
    std::string device;
    bool ready = false;  // mounted, readable and not busy
};

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    // Every mounted volume, as the system lists them now.
    virtual std::vector<Volume> MountedVolumes() const = 0;
};

// The volumes the drive list offers, sorted by mount point: the root, the volume of the home
// folder, and every other volume on a device or a network; no pseudo file systems (proc, sys,
// devices, control groups, run-time memory under /run) and no single files mounted in place.
std::vector<Volume> BrowsableVolumes(const std::vector<Volume>& mounted, const std::string& home);

// The index of the volume whose mount point holds path (the longest that does); -1 for none.
int DriveOf(const std::vector<Volume>& drives, const std::string& path);

// How the drive list shows a volume: its mount point, then its label in brackets.
std::string DriveText(const Volume& volume);

}  // namespace rondeka
