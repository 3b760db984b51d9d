#include "ui/shared/AccessibleKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace rondeka {

namespace {

// Sees the Enter keys that the window's focused control left unused.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (button == nullptr || button->window() != watched || !button->isEnabled()) return false;
        // Check boxes and options keep Enter for the dialog, as everywhere.
        const auto* push = qobject_cast<QPushButton*>(button);
        if (push == nullptr && qobject_cast<QToolButton*>(button) == nullptr) return false;
        // A default button takes Enter itself.
        if (push != nullptr && (push->autoDefault() || push->isDefault())) return false;
        button->animateClick();
        return true;
    }
};

void ShowPage(QTabWidget* tabs, int step) {
    const int count = tabs->count();
    if (count == 0) return;
    int page = tabs->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        page = (page + step + count) % count;
        if (tabs->isTabEnabled(page)) break;
    }
    // The tabs take the focus first: the focus would otherwise leave the page that hides for
    // whatever comes next, and a screen reader would say each on the way.
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    tabs->setCurrentIndex(page);
}

}  // namespace

void PressFocusedButtonsOnEnter(QWidget* window) {
    window->installEventFilter(new EnterPressesButton(window));
}

void OrderTabStopsByPlace(QWidget* container) {
    std::vector<std::pair<QPoint, QWidget*>> stops;
    for (QWidget* control : container->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) == 0) continue;
        stops.emplace_back(control->mapTo(container, QPoint(0, 0)), control);
    }
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    }
}

void TabToChosenOptions(QWidget* container) {
    for (const QButtonGroup* group : container->findChildren<QButtonGroup*>()) {
        if (!group->exclusive() || group->checkedButton() == nullptr) continue;
        for (QAbstractButton* option : group->buttons()) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option->isChecked()
                                       ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
}

void SwitchPagesByKeyboard(QTabWidget* tabs) {
    QWidget* window = tabs->window();
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        // Shift+Tab arrives as Backtab; the shortcut map also tries it as Shift+Tab, so one
        // sequence covers it (two would be ambiguous and neither would act).
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [sequence, step] : keys) {
        auto* shortcut = new QShortcut(sequence, window);
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, step = step] { ShowPage(tabs, step); });
    }
}

}  // namespace rondeka
