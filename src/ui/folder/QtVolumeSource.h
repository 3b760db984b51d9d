#pragma once
// The mounted volumes as Qt reads them (QStorageInfo), for the folder dialog's drive list.

#include "ui/folder/DriveList.h"

namespace rondeka {

class QtVolumeSource : public VolumeSource {
public:
    std::vector<Volume> MountedVolumes() const override;
};

}  // namespace rondeka
