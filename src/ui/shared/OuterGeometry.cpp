#include "ui/shared/OuterGeometry.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "ui/shared/WindowManagerHints.h"
#include "ui/shared/WindowMetrics.h"

namespace rondeka {

namespace {

// The window manager gives every window of a kind (a dialog, a tool window, a normal window)
// the same frame; the kind is told by the window's flags.
QHash<int, QMargins>& LastFrames() {
    static QHash<int, QMargins> frames;
    return frames;
}

int KindOf(const QWidget* window) { return static_cast<int>(window->windowFlags().toInt()); }

// The window manager's frame, once it has one around the shown window. On X it is read from
// the window manager's own word, which Qt's frame geometry can miss when the word comes
// before Qt looks.
std::optional<QMargins> KnownFrame(const QWidget* window) {
    if (!window->isVisible()) return std::nullopt;
    if (const auto told = WindowManagerFrame(window)) return *told;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // While the window manager takes the window on, Qt may briefly report a frame that does
    // not hold the client area: not known yet either.
    if (frame == client || !frame.contains(client)) return std::nullopt;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Holds the outer place and size given to a window before its frame was known, and gives
// them again once it is. It lives as the window's child and ends itself when done; a window
// manager that never frames the window (none at all) ends it after a while.
class PendingOuterGeometry : public QObject {
public:
    static PendingOuterGeometry& Of(QWidget* window) {
        // Found by name: the class has no meta-object of its own for findChild to tell it by.
        for (QObject* child : window->children()) {
            if (child->objectName() == kName) return *static_cast<PendingOuterGeometry*>(child);
        }
        return *new PendingOuterGeometry(window);
    }

    void SetPlace(QPoint place) { place_ = place; }
    void SetSize(QSize size) { size_ = size; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) StartWatching();
        return false;
    }

private:
    explicit PendingOuterGeometry(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kName);
        window->installEventFilter(this);
        poll_.setInterval(kPollMilliseconds);
        connect(&poll_, &QTimer::timeout, this, &PendingOuterGeometry::Check);
        if (window->isVisible()) StartWatching();
    }

    void StartWatching() {
        polls_ = 0;
        poll_.start();
    }

    void Check() {
        const std::optional<QMargins> frame = KnownFrame(window_);
        if (!frame) {
            if (++polls_ * kPollMilliseconds >= kGiveUpMilliseconds) deleteLater();
            return;
        }
        poll_.stop();
        LastFrames().insert(KindOf(window_), *frame);
        // The window is gone from the search first, so that what is given now is given as is.
        setObjectName(QString());
        setParent(nullptr);
        window_->removeEventFilter(this);
        if (size_) ResizeOuter(window_, size_->width(), size_->height());
        if (place_) MoveOuter(window_, *place_);
        deleteLater();
    }

    static constexpr const char* kName = "rondeka-pending-outer-geometry";
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kGiveUpMilliseconds = 3000;
    QPointer<QWidget> window_;
    QTimer poll_;
    int polls_ = 0;
    std::optional<QPoint> place_;
    std::optional<QSize> size_;
};

}  // namespace

QMargins FrameMargins(const QWidget* window) {
    if (const std::optional<QMargins> known = KnownFrame(window)) {
        LastFrames().insert(KindOf(window), *known);
        return *known;
    }
    return LastFrames().value(KindOf(window));
}

QRect OuterGeometry(const QWidget* window) {
    return window->geometry().marginsAdded(FrameMargins(window));
}

void MoveOuter(QWidget* window, QPoint outerTopLeft) {
    const bool frameKnown = KnownFrame(window).has_value();
    const QMargins frame = FrameMargins(window);
    QRect client = window->geometry();
    client.moveTopLeft(outerTopLeft + QPoint(frame.left(), frame.top()));
    // Given as the client's place: a top-level window's move() takes a frame's place, but
    // counts it from a frame the window system may not know yet.
    window->setGeometry(client);
    if (!frameKnown) PendingOuterGeometry::Of(window).SetPlace(outerTopLeft);
}

void KeepOuterSizeUntilFrameKnown(QWidget* window, QSize outerSize) {
    if (!KnownFrame(window)) PendingOuterGeometry::Of(window).SetSize(outerSize);
}

}  // namespace rondeka
