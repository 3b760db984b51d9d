#include "ui/shared/AccessibleRoles.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace rondeka {

namespace {

// The dynamic property a widget's role is kept in until the bridge first reads the widget.
constexpr const char* kRoleProperty = "rondekaAccessibleRole";

// A button read as a push button, checkable or not: named by its text (a tool button's is its
// action's text), described by its tooltip, and pressed while it is checked.
class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString name = Button()->text();
            name.remove(QLatin1Char('&'));
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* button = Button();
        s.checkable = button->isCheckable();
        s.checked = button->isChecked();
        s.pressed = button->isChecked() || button->isDown();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Clicked once the request has been answered: the click may open a modal dialog.
        if (widget()->isEnabled()) Button()->animateClick();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    const auto asRole = static_cast<QAccessible::Role>(role.toInt());
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && asRole == QAccessible::PushButton) {
        return new PushButtonAccessible(button);
    }
    return new QAccessibleWidget(widget, asRole);
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace rondeka
