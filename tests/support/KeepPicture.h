#pragma once
// Pictures of the windows for review by eye, kept only when asked for.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace rondeka::test {

// Keeps a picture of a window, as name.png in the folder that RONDEKA_SCREENSHOT_DIR names,
// when that is set.
inline void KeepPicture(QWidget* window, const std::string& name) {
    if (const char* dir = std::getenv("RONDEKA_SCREENSHOT_DIR")) {
        window->grab().save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
    }
}

}  // namespace rondeka::test
