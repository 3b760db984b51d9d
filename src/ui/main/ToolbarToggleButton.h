#pragma once
// The toolbar's button for an action that holds a state (pause, always in front, the play list
// window): it shows the action, pressed while the action is checked, but a click does not turn
// the action over, since whether it is pressed is the program's to say. Qt's own tool button for
// a checkable action would turn it over at each click and back when the program redraws it (a
// screen reader would hear both), and would be read as a check box; this one is read as a push
// button that shows pressed.

#include <QToolButton>

class QAction;

namespace rondeka {

class ToolbarToggleButton : public QToolButton {
    Q_OBJECT

public:
    // Follows action's picture, texts and enabled and checked states from now on.
    ToolbarToggleButton(QAction* action, QWidget* parent);

protected:
    void nextCheckState() override {}
};

}  // namespace rondeka
