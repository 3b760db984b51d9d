#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>

#include "core/MainWindowLayout.h"
#include "core/ProgramIdentity.h"
#include "ui/drop/DroppedPaths.h"
#include "ui/icons/ToolbarIcon.h"
#include "ui/main/ToolbarModel.h"
#include "ui/main/ToolbarToggleButton.h"
#include "ui/shared/AccessibleKeys.h"
#include "ui/shared/AccessibleRoles.h"
#include "ui/shared/QtText.h"

namespace rondeka {

namespace {

// The program's icon, in the sizes rendered from its drawing at build time.
QIcon ProgramIcon() {
    QIcon icon;
    const QString id = QString::fromUtf8(kApplicationId.data(),
                                         static_cast<qsizetype>(kApplicationId.size()));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(id), QSize(size, size));
    }
    return icon;
}

}  // namespace

MainWindow::MainWindow(const ToolbarModel& toolbar, MainWindowHandlers& handlers,
                       WindowRegistry& windows)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      model_(toolbar),
      handlers_(handlers),
      toolbar_(new QToolBar(this)),
      // Asked to close, whatever asked, and then closing: the handlers' two steps.
      link_(windows, WindowId::Main, handlers, *this, [&handlers](bool) {
          handlers.CloseRequested();
          handlers.Closed();
      }) {
    // Before anything about the window is told to assistive technology.
    SetAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QtUiText("MainWindow", "開発中"));
    setWindowIcon(ProgramIcon());
    // The toolbar stays where it is: it can neither be moved nor float.
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Compact buttons: all twelve and the five separators fit the narrowest window the
    // sizing rules give the main window (4700 twips, 313 pixels at 96 dpi).
    toolbar_->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px 1px; border: none; }"
                       "QToolButton { padding: 2px; margin: 0px; }"));
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        const ToolButton& button = model_.Button(i);
        if (button.Separator) {
            QAction* separator = toolbar_->addSeparator();
            actions_.push_back(separator);
            shown_.push_back(separator);
            continue;
        }
        // The tooltip is also the button's text, which names it to a screen reader (the
        // buttons show their pictures only).
        const QString tip = QString::fromStdString(button.ToolTipText);
        auto* action = new QAction(ToolbarIcon(button.Image), tip, this);
        action->setObjectName(QString::fromStdString(button.Key));
        action->setToolTip(tip);
        // A button that holds a state shows it pressed, through the checked look; whether it
        // is pressed is the model's to say, so a click never toggles it by itself.
        action->setCheckable(button.Toggle);
        const std::string key = button.Key;
        const auto run = [this, key] {
            handlers_.ButtonClick(key);
            // Triggering a checkable action turns it over by itself (its button does not); the
            // model says how it looks.
            DrawToolbar(model_);
        };
        connect(action, &QAction::triggered, this, run);
        actions_.push_back(action);
        shown_.push_back(button.Toggle ? AddToggleButton(action, run) : AddPlainButton(action));
    }
    PressFocusedButtonsOnEnter(this);
    toolbar_->setGeometry(0, 0, width(), Px(main_window_layout::kToolbarHeight, this));
    DrawToolbar(model_);
    setAcceptDrops(true);
    link_.Attach();
}

QAction* MainWindow::AddPlainButton(QAction* action) {
    toolbar_->addAction(action);
    // Reached with Tab (and pressed with Space or Enter), but not by a click: a click leaves
    // the keys with the media component.
    toolbar_->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    return action;
}

QAction* MainWindow::AddToggleButton(QAction* action, const std::function<void()>& run) {
    // Set up as the toolbar's own buttons are.
    auto* widget = new ToolbarToggleButton(action, toolbar_);
    widget->setAutoRaise(true);
    widget->setIconSize(toolbar_->iconSize());
    widget->setToolButtonStyle(toolbar_->toolButtonStyle());
    widget->setFocusPolicy(Qt::TabFocus);
    connect(widget, &QToolButton::clicked, this, run);
    return toolbar_->addWidget(widget);
}

void MainWindow::SetMediaWidget(QWidget* media) {
    media_ = media;
    media->setParent(this);
    // The keys go to the media component when the window opens, as before the toolbar could
    // take the focus. It is not the window's focus proxy: Tab would then lead from the end of
    // the window's controls back to it instead of on to the toolbar.
    media->setFocus();
    SetAccessibleRole(media, QAccessible::Pane);
    media->setAccessibleName(QtUiText("MainWindow", "再生画面"));
    media->show();
}

QWidget* MainWindow::Button(const std::string& key) const {
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        if (!model_.Button(i).Separator && model_.Button(i).Key == key) {
            return toolbar_->widgetForAction(shown_[i - 1]);
        }
    }
    return nullptr;
}

void MainWindow::DrawToolbar(const ToolbarModel& toolbar) {
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        const ToolButton& button = toolbar.Button(i);
        QAction* action = actions_[i - 1];
        shown_[i - 1]->setVisible(button.Visible);
        action->setEnabled(button.Enabled);
        if (!button.Separator) action->setChecked(button.Value == 1);
    }
}

bool MainWindow::IsNormal() const { return !isMinimized() && !isMaximized() && !isFullScreen(); }

void MainWindow::SetNormal() {
    if (!isVisible()) {
        setWindowState(Qt::WindowNoState);
    } else if (!IsNormal()) {
        showNormal();
    }
}

void MainWindow::ResizeOuter(int outerWidth, int outerHeight) {
    ownSize_ = ClientSizeForOuter(this, outerWidth, outerHeight);
    resize(ownSize_);
    toolbar_->setGeometry(0, 0, width(), Px(main_window_layout::kToolbarHeight, this));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (link_.Close(*event)) emit ClosedWindow();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    toolbar_->setGeometry(0, 0, width(), Px(main_window_layout::kToolbarHeight, this));
    QWidget::resizeEvent(event);
    if (event->size() == ownSize_) return;
    handlers_.Resized();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // A toolbar button with the focus leaves every key but Space (and Enter, which presses it
    // too) unused: the shortcuts still reach the media component.
    const QWidget* focus = QApplication::focusWidget();
    if (media_ != nullptr && focus != nullptr && toolbar_->isAncestorOf(focus)) {
        QCoreApplication::sendEvent(media_, event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) handlers_.Activated();
    // The title names the file that plays: a screen reader is told when it changes (Qt does
    // not tell of a window's new title by itself).
    if (event->type() == QEvent::WindowTitleChange) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

// Drops: a drag the handlers refuse shows the no-drop cursor, and so does any drag while the
// window is disabled (a dialog holds it), closing, or under a message box. The start itself
// waits until the drop has ended, so that the program dragged from is not held while a folder
// is searched.
bool MainWindow::TakesDrop(const QMimeData& data) {
    return isEnabled() && !link_.IsClosing() && QApplication::activeModalWidget() == nullptr &&
           handlers_.CanDrop(DroppedPaths(data));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!TakesDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const std::string path = DroppedPaths(*event->mimeData()).front();
    QMetaObject::invokeMethod(
        this, [this, path] { handlers_.Dropped(path); }, Qt::QueuedConnection);
}

}  // namespace rondeka
