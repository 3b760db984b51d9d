/*
 * Makes a checkable tool button that mirrors one action.
 */
#include "ui/main/ToolbarToggleButton.h"

#include <QAction>

#include "ui/shared/AccessibleRoles.h"

namespace rondeka {

ToolbarToggleButton::ToolbarToggleButton(QAction* action, QWidget* parent) : QToolButton(parent) {
    SetAccessibleRole(this, QAccessible::PushButton);
    setCheckable(true);
    setIcon(action->icon());
    setText(action->text());
    setToolTip(action->toolTip());
    // Runs once now, so the button starts in step, and again on each QAction::changed.
    const auto follow = [this, action] {
        setEnabled(action->isEnabled());
        setChecked(action->isChecked());
    };
    follow();
    connect(action, &QAction::changed, this, follow);
}

}  // namespace rondeka
