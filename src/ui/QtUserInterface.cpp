/*
 * Carries out the logic's user-interface requests with Qt: message boxes, the main window, the
 * search progress dialog, the toolbar and window geometry in twips. Windows are named by WindowId,
 * and Window maps only Main and Seek to widgets, so requests for any other window do nothing.
 * loadOrder_ records windows in the order they were loaded and is pruned by Unloaded; IsWindowOpen
 * and OpenWindows read it together with Window. Toolbar requests change the model first, then
 * SyncToolbar redraws the main window's buttons.
 */
#include "ui/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/AppState.h"
#include "ui/WindowMetrics.h"

namespace rondeka {

namespace {

// Texts of the logic are UTF-8; file names that are not come out with replacement characters.
// Line breaks are written CR LF; a message box breaks its lines at LF.
QString ToQt(const std::string& text) {
    // The length is passed explicitly, so the text is not cut short at a NUL byte.
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Only CR LF pairs are turned into LF; a lone CR stays, so "a\r\nb" becomes "a\nb".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QMessageBox::StandardButton ToQt(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return QMessageBox::Ok;
        case MessageAnswer::Cancel: return QMessageBox::Cancel;
        case MessageAnswer::Yes: return QMessageBox::Yes;
        case MessageAnswer::No: return QMessageBox::No;
    }
    // Reached only for a value outside the four enumerators; such a value falls back to Ok.
    return QMessageBox::Ok;
}

// button is the value that exec or done returned; buttons is the set the box showed, which decides
// the answer when button is none of the four, as for the NoButton that EndMessages may send.
MessageAnswer FromQt(int button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default:
            // Closed without a button (Esc or the close box): the box's way of saying no.
            return buttons == MessageButtons::Ok       ? MessageAnswer::Ok
                   : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                      : MessageAnswer::Cancel;
    }
}

}  // namespace

QtUserInterface::QtUserInterface(AppState& state, ToolbarModel& toolbar)
    : state_(state), toolbar_(toolbar) {}

// Marks the main window as loaded, so it holds its place in loadOrder_ from here on.
void QtUserInterface::SetMainWindow(MainWindow* window) {
    main_ = window;
    Loaded(WindowId::Main);
}

void QtUserInterface::EndMessages() {
    // Set before any box is ended: code that resumes after a box's exec and asks for another
    // message gets its default answer at once.
    messagesEnded_ = true;
    // Each box answers in its own event loop, which returns once the box is done.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            // With a default button the box ends as if it were clicked; without one it ends with
            // NoButton, which FromQt turns into Ok, No or Cancel according to the box's buttons.
            box->done(box->defaultButton() != nullptr
                          ? box->standardButton(box->defaultButton())
                          : QMessageBox::NoButton);
        }
    }
}

MessageAnswer QtUserInterface::ShowMessage(const MessageRequest& request) {
    // No box is shown once messages have ended; the caller gets the default answer it named.
    if (messagesEnded_) return request.defaultButton;
    // The box's parent is the active window, or else the main window if it is visible, or else
    // none.
    QWidget* parent = QApplication::activeWindow();
    if (parent == nullptr && main_ && main_->isVisible()) parent = main_;
    QMessageBox box(parent);
    // An empty title gives the program's name from the state.
    box.setWindowTitle(ToQt(request.title.empty() ? state_.AppName : request.title));
    box.setText(ToQt(request.text));
    // Plain text, so file names holding markup characters show as written.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(request.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (request.buttons) {
        case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // The buttons speak the program's language, whatever the system's.
    for (const auto& [button, text] : {std::pair{QMessageBox::Ok, "OK"},
                                       {QMessageBox::Cancel, "キャンセル"},
                                       {QMessageBox::Yes, "はい(&Y)"},
                                       {QMessageBox::No, "いいえ(&N)"}}) {
        // button returns null for a button this box lacks, so only the buttons shown are renamed.
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(text));
    }
    box.setDefaultButton(ToQt(request.defaultButton));
    // In always-in-front mode the box also stays on top, so it cannot fall behind the main window.
    if (state_.settings.WindowTemae) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // exec runs its own event loop and returns only once the box is answered or ended.
    return FromQt(box.exec(), request.buttons);
}

void QtUserInterface::ProcessPendingEvents() {
    // The progress dialog takes its pending values before the queued events run.
    if (seek_) seek_->ApplyPending();
    QCoreApplication::processEvents();
}

void QtUserInterface::EndProgram() {
    // _Exit runs no destructors and no atexit handlers, so every buffered C output stream is
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

QWidget* QtUserInterface::Window(WindowId window) const {
    switch (window) {
        case WindowId::Main: return main_;
        case WindowId::Seek: return seek_;
        default: return nullptr;  // windows the program does not have yet
    }
}

void QtUserInterface::Loaded(WindowId window) {
    // A second load is ignored; a window keeps its first place in the order.
    if (std::find(loadOrder_.begin(), loadOrder_.end(), window) == loadOrder_.end()) {
        loadOrder_.push_back(window);
    }
}

// std::erase removes every occurrence of the window.
void QtUserInterface::Unloaded(WindowId window) { std::erase(loadOrder_, window); }

void QtUserInterface::ShowWindow(WindowId window) {
    if (window == WindowId::Seek && !seek_) {
        // Runs when the dialog closes: it marks the search as cancelled and enables the main
        // window again. A close by the Cancel button also asks to close the DirSel and Seek
        // windows; any other close only drops Seek from the load order.
        seek_ = new SearchProgressDialog(main_, [this](bool byCancelButton) {
            state_.flags.SearchCancelled = true;
            SetWindowEnabled(WindowId::Main, true);
            if (byCancelButton) {
                CloseWindow(WindowId::DirSel);
                CloseWindow(WindowId::Seek);
            } else {
                Unloaded(WindowId::Seek);
            }
        });
        // Qt deletes the dialog when it closes.
        seek_->setAttribute(Qt::WA_DeleteOnClose);
        // Centred on the screen that shows the main window.
        const QScreen* screen = main_ ? main_->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            // Places the dialog's centre on the screen's centre: on a 1920 by 1080 screen a 400 by
            // 200 dialog has rect centre (199, 99) and screen centre (959, 539), so it moves to
            // (760, 440).
            seek_->move(screen->geometry().center() - seek_->rect().center());
        }
    }
    QWidget* w = Window(window);
    // A window without a widget is neither shown nor recorded as loaded.
    if (w == nullptr) return;
    Loaded(window);
    w->show();
    w->raise();
    // Values that were set while the dialog was hidden are applied once it is visible.
    if (window == WindowId::Seek) seek_->ApplyPending();
}

void QtUserInterface::HideWindow(WindowId window) {
    if (QWidget* w = Window(window)) w->hide();
}

void QtUserInterface::CloseWindow(WindowId window) {
    if (window == WindowId::Seek) {
        if (seek_) seek_->CloseByProgram();
        // Seek leaves the load order even when there is no dialog to close.
        Unloaded(WindowId::Seek);
        return;
    }
    if (window == WindowId::Main) {
        // A main window that is already closing starts no second close.
        if (main_ && !main_->IsClosing()) main_->close();
        return;
    }
}

bool QtUserInterface::IsWindowOpen(WindowId window) const {
    // A window counts as open only if it was loaded and also has a widget.
    return std::find(loadOrder_.begin(), loadOrder_.end(), window) != loadOrder_.end() &&
           Window(window) != nullptr;
}

std::vector<WindowId> QtUserInterface::OpenWindows() const {
    std::vector<WindowId> open;
    // The result keeps the load order, skipping windows without a widget.
    for (WindowId w : loadOrder_) {
        if (Window(w) != nullptr) open.push_back(w);
    }
    return open;
}

void QtUserInterface::SetWindowEnabled(WindowId window, bool enabled) {
    if (QWidget* w = Window(window)) w->setEnabled(enabled);
}

void QtUserInterface::SetWindowTopmost(WindowId window, bool on) {
    QWidget* w = Window(window);
    if (w == nullptr) return;
    // Changing the flag re-creates the native window and hides it; leave it alone when it
    // already has the wanted state, and show it again after a change.
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    }
    w->show();
}

TwipsRect QtUserInterface::WindowRect(WindowId window) const {
    QWidget* w = Window(window);
    if (w == nullptr) return {};
    // Uses the frame geometry, so the rectangle includes the title bar and borders, matching the
    // outer size that ResizeOuter takes.
    const QRect frame = w->frameGeometry();
    return {Twips(frame.x(), w), Twips(frame.y(), w), Twips(frame.width(), w),
            Twips(frame.height(), w)};
}

void QtUserInterface::SetWindowSize(WindowId window, double widthTwips, double heightTwips) {
    // Only the main window can be resized; requests for other windows are ignored.
    if (window != WindowId::Main || !main_) return;
    main_->ResizeOuter(Px(widthTwips, main_), Px(heightTwips, main_));
}

void QtUserInterface::MoveWindow(WindowId window, double leftTwips, double topTwips) {
    if (QWidget* w = Window(window)) w->move(Px(leftTwips, w), Px(topTwips, w));
}

bool QtUserInterface::IsMainWindowNormal() const {
    return main_ && !main_->isMinimized() && !main_->isMaximized() && !main_->isFullScreen();
}

void QtUserInterface::SetMainWindowNormal() {
    if (!main_) return;
    // A visible window is restored only if it is not already normal; a hidden one only has its
    // state set, so it stays hidden.
    if (main_->isVisible()) {
        if (!IsMainWindowNormal()) main_->showNormal();
    } else {
        main_->setWindowState(Qt::WindowNoState);
    }
}

void QtUserInterface::SetMainTitle(const std::string& title) {
    if (main_) main_->setWindowTitle(ToQt(title));
}

TwipsSize QtUserInterface::ScreenSize() const {
    const QScreen* screen = main_ ? main_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // Converts using the main window, which is null when the primary screen was used.
    return {Twips(screen->geometry().width(), main_), Twips(screen->geometry().height(), main_)};
}

void QtUserInterface::SyncToolbar() {
    if (main_) main_->SyncToolbar();
}

void QtUserInterface::UpdateToolbarButtons() {
    // The model recomputes its buttons from the play list and the repeat setting before the
    // redraw.
    toolbar_.UpdateToolbarButtons(state_.playList, state_.settings.repeat);
    SyncToolbar();
}

void QtUserInterface::ShowPlaybackButtons(bool show) {
    toolbar_.ShowPlaybackButtons(show);
    SyncToolbar();
}

void QtUserInterface::SetToolButtonEnabled(const char* key, bool enabled) {
    // ButtonByKey gives the model's own button, which is changed in place.
    toolbar_.ButtonByKey(key).Enabled = enabled;
    SyncToolbar();
}

void QtUserInterface::SetToolButtonValue(const char* key, int value) {
    toolbar_.ButtonByKey(key).Value = value;
    SyncToolbar();
}

void QtUserInterface::SetSearchFolder(const std::string& folder) {
    // Values sent before the dialog exists are dropped.
    if (seek_) seek_->SetFolder(ToQt(folder));
}

void QtUserInterface::SetSearchProgress(int value) {
    if (seek_) seek_->SetProgress(value);
}

void QtUserInterface::SetSearchTitle(const std::string& title) {
    if (seek_) seek_->SetTitle(ToQt(title));
}

void QtUserInterface::SelectPlayListLine(int /*line*/) {
    // The play list window comes with its own work; until then there is no line to select.
}

}  // namespace rondeka
