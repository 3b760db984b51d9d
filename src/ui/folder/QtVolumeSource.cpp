/*
 * Turns each volume that QStorageInfo lists into a Volume, in Qt's order, for the drive list to
 * filter, name and match paths against.
 */
#include "ui/folder/QtVolumeSource.h"

#include <QFile>
#include <QStorageInfo>

namespace rondeka {

std::vector<Volume> QtVolumeSource::MountedVolumes() const {
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        Volume volume;
        // Mount points are file names: their bytes as the system holds them.
        volume.mountPoint = QFile::encodeName(storage.rootPath()).toStdString();
        // Volume promises a trailing "/", so "/media/usb" becomes "/media/usb/" while "/" stays as
        // it is.
        if (volume.mountPoint.empty() || volume.mountPoint.back() != '/') volume.mountPoint += '/';
        volume.label = storage.name().toStdString();
        volume.fileSystemType = storage.fileSystemType().toStdString();
        volume.device = storage.device().toStdString();
        volume.ready = storage.isValid() && storage.isReady();
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

}  // namespace rondeka
