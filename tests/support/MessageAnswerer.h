#pragma once
// Answering the program's message boxes from a test, as a user clicking their default button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

namespace rondeka::test {

// While it lives, answers every message box with its default button, keeping its text and
// its buttons' labels. A timer of its own, since a box runs its own event loop beneath whoever
// is waiting for it.
class MessageAnswerer {
public:
    MessageAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            texts.push_back(box->text().toStdString());
            std::string labels;
            for (QAbstractButton* b : box->buttons()) labels += b->text().toStdString() + "|";
            buttons.push_back(labels);
            box->defaultButton()->click();
        });
        timer_.start(20);
    }
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    std::vector<std::string> texts;    // each box's text, in the order shown
    std::vector<std::string> buttons;  // each box's button labels, "|" after each

private:
    QTimer timer_;
};

}  // namespace rondeka::test
