#include "ui/playlist/FileListWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

#include "playback/mpv/QtKeyCodes.h"
#include "ui/playlist/FileListController.h"
#include "ui/playlist/LineListView.h"
#include "ui/shared/AccessibleRoles.h"
#include "ui/shared/OuterGeometry.h"
#include "ui/shared/QtText.h"
#include "ui/shared/WindowMetrics.h"
#include "ui/shared/WindowRegistry.h"
#include "ui/shared/WindowManagerHints.h"

namespace rondeka {

namespace {
// The window as it is first laid out, and the smallest it can be made (which keeps the list's
// size above zero), twips.
constexpr double kDesignWidth = 4365, kDesignHeight = 3540;
constexpr double kMinimumSide = 1500;
}  // namespace

FileListWindow::FileListWindow(QWidget* parent, FileListController& controller,
                               WindowRegistry& windows)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      controller_(controller),
      link_(windows, WindowId::FileListView, controller, *this,
            [&controller](bool) { controller.Closing(); }),
      list_(new LineListView(this)) {
    SetAccessibleRole(this, QAccessible::Window);  // before anything is told of the window
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QtUiText("FileListWindow", "再生リスト"));
    setMinimumSize(Px(kMinimumSide, this), Px(kMinimumSide, this));
    resize(Px(kDesignWidth, this), Px(kDesignHeight, this));
    KeepOutOfTaskBar(this);
    list_->setObjectName(QStringLiteral("lstFileList"));
    // Named as the window is first called: the title changes to say when there is no list.
    list_->setAccessibleName(QtUiText("FileListWindow", "再生リスト"));
    list_->installEventFilter(this);
    // Only a click of the mouse plays a line; the window's own selections and the keyboard's
    // moves do not emit this.
    connect(list_, &QAbstractItemView::clicked, this, [this] { controller_.ListClicked(); });
    link_.Attach();
    controller_.Load();
}

ListBoxControl& FileListWindow::List() { return *list_; }

int FileListWindow::SelectedLine() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() && list_->selectionModel()->isSelected(current) ? current.row() : -1;
}

void FileListWindow::SelectLine(int line) {
    const QModelIndex index = list_->model()->index(line, 0);
    if (!index.isValid()) return;
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

void FileListWindow::PlaceList(double left, double top, double width, double height) {
    // The list stays inside the window whatever its frame takes.
    const int x = Px(left, this), y = Px(top, this);
    list_->setGeometry(x, y, std::clamp(Px(width, this), 0, std::max(0, this->width() - x)),
                       std::clamp(Px(height, this), 0, std::max(0, this->height() - y)));
}

void FileListWindow::SetTitle(const std::string& title) { setWindowTitle(ToQt(title)); }

TwipsRect FileListWindow::Place() const {
    const QRect frame = OuterGeometry(this);
    return {Twips(frame.x(), this), Twips(frame.y(), this), Twips(frame.width(), this),
            Twips(frame.height(), this)};
}

void FileListWindow::SetPlace(const TwipsRect& place) {
    // The size first: the place is counted from the frame, which the size does not change.
    ResizeOuter(this, Px(place.width, this), Px(place.height, this));
    MoveOuter(this, {Px(place.left, this), Px(place.top, this)});
}

bool FileListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key may close this window (F12); the list still handles it afterwards.
        QPointer<FileListWindow> alive(this);
        controller_.ListKeyDown(QtKeyToKeyCode(*key), QtModifiersToShiftState(key->modifiers()));
        if (alive == nullptr) return true;
    } else if (watched == list_ && event->type() == QEvent::KeyRelease) {
        controller_.ListKeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

FileListWindow::~FileListWindow() = default;

void FileListWindow::closeEvent(QCloseEvent* event) { link_.Close(*event); }

void FileListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    controller_.Resized();
}

void FileListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window takes the keyboard as it opens, so that its lines can be reached by keys
    // alone: a window manager need not give it to a tool window. Its keys still reach the
    // shortcuts.
    activateWindow();
}

void FileListWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) controller_.Activated();
}

}  // namespace rondeka
