#include "ui/app/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "core/AppState.h"
#include "ui/search/SearchProgressController.h"
#include "ui/shared/OuterGeometry.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"

namespace rondeka {

namespace {

QMessageBox::StandardButton ToQt(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

MessageAnswer FromQt(int button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            // Closed without a button (Esc or the close box): the box's way of saying no.
            return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
                   : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                      : MessageAnswer::Cancel;
    }
}

}  // namespace

QtUserInterface::QtUserInterface(AppState& state, WindowRegistry& windows)
    : state_(state), windows_(windows) {}

void QtUserInterface::EndMessages() {
    messagesEnded_ = true;
    // Each box answers in its own event loop, which returns once the box is done.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            box->done(box->defaultButton() != nullptr ? box->standardButton(box->defaultButton())
                                                      : QMessageBox::NoButton);
        }
    }
}

MessageAnswer QtUserInterface::ShowMessage(const MessageRequest& request) {
    if (messagesEnded_) return request.defaultButton;
    QWidget* parent = QApplication::activeWindow();
    QWidget* main = windows_.Find(WindowId::Main);
    if (parent == nullptr && main != nullptr && main->isVisible()) parent = main;
    QMessageBox box(parent);
    box.setWindowTitle(ToQt(request.title.empty() ? state_.AppName : request.title));
    box.setText(ToQt(request.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(request.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (request.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    // The buttons speak the program's language, whatever Qt's.
    for (const auto& [button, text] :
         {std::pair{QMessageBox::Ok, UiTextMark("MessageBox", "OK")},
          {QMessageBox::Cancel, UiTextMark("MessageBox", "キャンセル")},
          {QMessageBox::Yes, UiTextMark("MessageBox", "はい(&Y)")},
          {QMessageBox::No, UiTextMark("MessageBox", "いいえ(&N)")}}) {
        if (QAbstractButton* b = box.button(button)) b->setText(QtUiText("MessageBox", text));
    }
    box.setDefaultButton(ToQt(request.defaultButton));
    if (state_.settings.WindowTemae) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return FromQt(box.exec(), request.buttons);
}

void QtUserInterface::ProcessPendingEvents() {
    // The search's latest report is drawn now rather than at every folder and file, and at
    // most once a screen frame: the search lets events run at every folder, and each drawing
    // of the progress dialog is a round trip of the whole dialog to the display (its busy bar
    // repaints itself at once), which in a tree of small folders cost ten times the search.
    constexpr qint64 kFrameMilliseconds = 16;
    if (searchProgress_ != nullptr &&
        (!sinceProgressDrawn_.isValid() || sinceProgressDrawn_.elapsed() >= kFrameMilliseconds)) {
        searchProgress_->Draw();
        sinceProgressDrawn_.start();
    }
    QCoreApplication::processEvents();
}

void QtUserInterface::EndProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

void QtUserInterface::ShowWindow(WindowId window) {
    QWidget* w = windows_.Load(window);
    if (w == nullptr) return;  // a window the program does not have yet
    w->show();
    w->raise();
}

void QtUserInterface::LoadWindow(WindowId window) { windows_.Load(window); }

void QtUserInterface::HideWindow(WindowId window) {
    if (QWidget* w = windows_.Find(window)) w->hide();
}

void QtUserInterface::CloseWindow(WindowId window) { windows_.CloseByProgram(window); }

bool QtUserInterface::IsWindowOpen(WindowId window) const {
    return windows_.Find(window) != nullptr;
}

std::vector<WindowId> QtUserInterface::OpenWindows() const { return windows_.LoadOrder(); }

void QtUserInterface::SetWindowEnabled(WindowId window, bool enabled) {
    if (QWidget* w = windows_.Find(window)) w->setEnabled(enabled);
}

void QtUserInterface::SetWindowTopmost(WindowId window, bool on) {
    QWidget* w = windows_.Find(window);
    if (w == nullptr) return;
    // Told to the window system through the native window there is: setWindowFlag would make
    // the window anew and hide it, and the native windows inside it (the picture mpv draws
    // into) would go with the old one.
    Qt::WindowFlags flags = w->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) != on) {
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        w->overrideWindowFlags(flags);
        if (QWindow* native = w->windowHandle()) native->setFlags(flags);
    }
    w->show();
}

TwipsRect QtUserInterface::WindowRect(WindowId window) const {
    QWidget* w = windows_.Find(window);
    if (w == nullptr) return {};
    const QRect frame = OuterGeometry(w);
    return {Twips(frame.x(), w), Twips(frame.y(), w), Twips(frame.width(), w),
            Twips(frame.height(), w)};
}

void QtUserInterface::SetWindowSize(WindowId window, double widthTwips, double heightTwips) {
    QWidget* w = windows_.Find(window);
    if (w == nullptr) return;
    ResizeOuter(w, Px(widthTwips, w), Px(heightTwips, w));
}

void QtUserInterface::MoveWindow(WindowId window, double leftTwips, double topTwips) {
    if (QWidget* w = windows_.Find(window)) MoveOuter(w, {Px(leftTwips, w), Px(topTwips, w)});
}

void QtUserInterface::SetMainTitle(const std::string& title) {
    if (QWidget* main = windows_.Find(WindowId::Main)) main->setWindowTitle(ToQt(title));
}

TwipsSize QtUserInterface::ScreenSize() const {
    const QWidget* main = windows_.Find(WindowId::Main);
    const QRect screen = ScreenGeometry(main);
    return {Twips(screen.width(), main), Twips(screen.height(), main)};
}

MainWindowPort& QtUserInterface::MainWindow() { return *mainWindow_; }

SearchProgressPort& QtUserInterface::SearchProgress() { return *searchProgress_; }

PlayListWindowPort& QtUserInterface::PlayListWindow() { return *playListWindow_; }

}  // namespace rondeka
