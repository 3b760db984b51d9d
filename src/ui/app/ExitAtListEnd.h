#pragma once
// For measuring a whole play (bench_resources): with RONDEKA_EXIT_AT_LIST_END set, the first
// message box that shows, which is the end-of-list message when a list has played through,
// ends the program by its normal way out. Off unless set.

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

#include "ui/app/EnvironmentSwitches.h"

namespace rondeka {

class ExitAtListEnd : public QObject {
public:
    // close: closes the main window.
    static void InstallIfAsked(std::function<void()> close) {
        if (!environment_switch::ExitAtListEnd()) return;
        qApp->installEventFilter(new ExitAtListEnd(std::move(close)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!closing_ && event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
            closing_ = true;
            // After the box's own show: closing the main window then closes the box too.
            QTimer::singleShot(0, this, close_);
        }
        return false;
    }

private:
    explicit ExitAtListEnd(std::function<void()> close) : QObject(qApp), close_(std::move(close)) {}
    std::function<void()> close_;
    bool closing_ = false;
};

}  // namespace rondeka
