#pragma once
// What the picture of the media component needs of the QApplication, set before it is made (by
// the program and by the tests alike).

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstring>

#include "playback/mpv/PictureOutput.h"

namespace rondeka {

// The platform the QApplication about to be made will run on: its -platform option where one
// is given, else QT_QPA_PLATFORM.
inline QString RequestedPlatformName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    return QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
}

inline void SetPictureApplicationAttributes(QStringView platformName) {
    // On X the picture is a native window in a window container; the widgets around it stay
    // alien (a native widget would not survive its top-level window being made anew).
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Where the picture is an OpenGL widget, its OpenGL context (and mpv's render context with
    // it) survives the move into a window of its own and back when it goes full screen. Only
    // there: shared contexts make the QApplication start OpenGL as it starts, which on X, where
    // mpv draws into a window of its own, would cost start-up time and memory for nothing.
    if (PictureOutputForPlatform(platformName) == PictureOutput::kRenderApi) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
}

}  // namespace rondeka
