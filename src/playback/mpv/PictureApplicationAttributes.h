#pragma once
// What the picture of the media component needs of the QApplication, set before it is made (by
// the program and by the tests alike).

#include <QCoreApplication>

namespace rondeka {

inline void SetPictureApplicationAttributes() {
    // On X the picture is a native window in a window container; the widgets around it stay
    // alien (a native widget would not survive its top-level window being made anew).
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Where the picture is an OpenGL widget, its OpenGL context (and mpv's render context with
    // it) survives the move into a window of its own and back when it goes full screen.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace rondeka
