#include "ui/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QResizeEvent>
#include <QToolButton>

#include "core/program/ProgramIdentity.h"
#include "core/windows/MainWindowLayout.h"
#include "ui/drop/DroppedPaths.h"
#include "ui/icons/ToolbarIcon.h"
#include "ui/main/ToolbarModel.h"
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
            actions_.push_back(toolbar_->addSeparator());
            continue;
        }
        QAction* action =
            toolbar_->addAction(ToolbarIcon(button.Image), QString::fromStdString(button.Key));
        action->setObjectName(QString::fromStdString(button.Key));
        action->setToolTip(QString::fromStdString(button.ToolTipText));
        // Pressed is shown through the checked look; whether a button is pressed is the
        // model's to say, so a click never toggles it by itself.
        action->setCheckable(true);
        const std::string key = button.Key;
        connect(action, &QAction::triggered, this, [this, key] {
            handlers_.ButtonClick(key);
            // A click toggles a checkable action by itself; the model says how it looks.
            DrawToolbar(model_);
        });
        actions_.push_back(action);
    }
    // The buttons never take the keyboard focus: keys belong to the media component.
    for (QToolButton* b : toolbar_->findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
    toolbar_->setGeometry(0, 0, width(), Px(main_window_layout::kToolbarHeight, this));
    DrawToolbar(model_);
    setAcceptDrops(true);
    link_.Attach();
}

void MainWindow::SetMediaWidget(QWidget* media) {
    media->setParent(this);
    setFocusProxy(media);
    media->show();
}

void MainWindow::DrawToolbar(const ToolbarModel& toolbar) {
    for (int i = 1; i <= ToolbarModel::kButtonCount; ++i) {
        const ToolButton& button = toolbar.Button(i);
        QAction* action = actions_[i - 1];
        action->setVisible(button.Visible);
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

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) handlers_.Activated();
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
