/*
 * Falls back to the primary screen when the widget is null or Qt has given it no screen yet.
 */
#include "playback/mpv/WidgetScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rondeka {

const QScreen* ScreenOf(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace rondeka
