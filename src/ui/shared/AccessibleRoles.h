#pragma once
// What assistive technology (a screen reader, through the desktop's accessibility bus) is told of
// a widget where Qt cannot tell by itself. Qt takes a window made from a plain QWidget for a
// "filler" rather than a frame, and a tool button that can show pressed for a check box; the
// widgets given a role here are read with that role instead. A button given the push button
// role is read as pressed while it is checked.
//
// Qt asks its own readers first for each of its classes: only a widget of a class of the
// program's own (a window, a button class of its own) can be given a role.

#include <QAccessible>

class QWidget;

namespace rondeka {

// Reads widget with this role from now on. Call it before the widget is first shown, when the
// accessibility bridge has not read it yet.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace rondeka
