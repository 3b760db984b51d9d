#include "ui/drop/DroppedPaths.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace rondeka {

std::vector<std::string> DroppedPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    if (!data.hasUrls()) return paths;
    for (const QUrl& url : data.urls()) {
        // encodeName gives back the bytes of a file name that is not valid UTF-8 as well.
        paths.push_back(url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString()
                                          : std::string());
    }
    return paths;
}

}  // namespace rondeka
