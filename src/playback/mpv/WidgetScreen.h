#pragma once
// The screen a widget is on, for the windows and the media component alike: the primary
// screen stands in before the widget is shown (Qt gives it none until then) and for no widget.

class QScreen;
class QWidget;

namespace rondeka {

// The screen that shows widget: the primary screen before it is shown, or for no widget; null
// only when the window system has no screen at all.
const QScreen* ScreenOf(const QWidget* widget = nullptr);

}  // namespace rondeka
