#include "playback/mpv/MpvMediaComponent.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/errors/RuntimeError.h"
#include "core/windows/Twips.h"
#include "core/text/UiText.h"
#include "playback/PictureArea.h"
#include "playback/PlayingTimeText.h"
#include "playback/mpv/MpvHandleCore.h"
#include "playback/mpv/MpvRenderWidget.h"
#include "playback/mpv/MpvVideoWindow.h"
#include "playback/mpv/PictureOutput.h"
#include "playback/mpv/QtKeyCodes.h"
#include "playback/mpv/WidgetScreen.h"

namespace rondeka {

namespace {

// The position bar counts tenths of a second.
constexpr double kBarUnitsPerSecond = 10.0;
// How often the panels show a position that moves on without mpv's reports.
constexpr int kFollowMilliseconds = 100;

}  // namespace

MpvMediaComponent::MpvMediaComponent(const MpvOptions& options, QWidget* parent) : QWidget(parent) {
    MpvOptions sessionOptions = options;
    if (options.video == MpvOptions::Video::kRender) {
        pictureOutput_ = PictureOutputForPlatform(QGuiApplication::platformName());
    }
    if (pictureOutput_ == PictureOutput::kNone) sessionOptions.video = MpvOptions::Video::kNull;
    // The session's calls for later (its drains and its raising of events) run on this
    // widget's thread, and are dropped with the widget.
    core_ = std::make_unique<MpvHandleCore>(sessionOptions);
    MpvSessionView& view = *this;
    session_ = std::make_unique<MpvSession>(
        *core_, sessionOptions.video == MpvOptions::Video::kRender, view, listeners_,
        [this](std::function<void()> call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        });
    MakePicture();
    MakePanels();
    setFocusPolicy(Qt::StrongFocus);
}

MpvMediaComponent::~MpvMediaComponent() {
    // mpv's video output and its window go before the picture's window they live in, and the
    // picture tells the session nothing more. A render context goes before the handle, with
    // mpv's output off it first.
    if (renderWidget_ != nullptr) {
        renderWidget_->StopRendering();
        disconnect(renderWidget_, nullptr, this, nullptr);
    }
    if (videoWindow_ != nullptr) disconnect(videoWindow_, nullptr, this, nullptr);
    session_.reset();
    core_.reset();
}

void MpvMediaComponent::MakePicture() {
    if (pictureOutput_ == PictureOutput::kRenderApi) {
        renderWidget_ = new MpvRenderWidget(*core_, this);
        picture_ = renderWidget_;
        connect(renderWidget_, &MpvRenderWidget::RendererReady, this,
                [this] { session_->ShowPictureThroughRenderer(); });
        connect(renderWidget_, &MpvRenderWidget::RendererGoing, this,
                [this] { session_->StopShowingPicture(); });
    } else if (pictureOutput_ == PictureOutput::kEmbeddedWindow) {
        videoWindow_ = new MpvVideoWindow(this);
        // The container owns the window from here on.
        picture_ = QWidget::createWindowContainer(videoWindow_, this);
        picture_->setFocusPolicy(Qt::NoFocus);  // keys belong to the component
        // The native window hides whatever the top-level window would paint under it, so
        // nothing is painted there: the part of the top-level's backing store under the
        // picture (most of it, at a picture's own size) is never written and takes no memory.
        picture_->setAttribute(Qt::WA_OpaquePaintEvent);
        connect(videoWindow_, &MpvVideoWindow::WindowReady, this,
                [this](std::int64_t windowId) { session_->ShowPictureIn(windowId); });
        connect(videoWindow_, &MpvVideoWindow::WindowGoing, this,
                [this] { session_->StopShowingPicture(); });
        // Now rather than when first shown, so that a file set while the program's window is
        // still being built and shown starts loading at once.
        videoWindow_->MakeNative();
    } else {
        picture_ = new QWidget(this);
        picture_->setAutoFillBackground(true);
        QPalette black = picture_->palette();
        black.setColor(QPalette::Window, Qt::black);
        picture_->setPalette(black);
    }
}

void MpvMediaComponent::MakePanels() {
    timePanel_ = new QLabel(this);
    timePanel_->setAlignment(Qt::AlignCenter);
    // Read as its text, the playing time; said to be that.
    timePanel_->setAccessibleDescription(
        QString::fromStdString(UiText("MediaComponent", "再生時間")));
    timePanel_->hide();
    positionBar_ = new QSlider(Qt::Horizontal, this);
    // Reached with Tab; it keeps only the keys that move it (arrows by a second, Home, End),
    // the others are the program's shortcuts (see eventFilter).
    positionBar_->setFocusPolicy(Qt::TabFocus);
    positionBar_->installEventFilter(this);
    positionBar_->setSingleStep(static_cast<int>(kBarUnitsPerSecond));
    positionBar_->setAccessibleName(QString::fromStdString(UiText("MediaComponent", "再生位置")));
    positionBar_->setRange(0, 0);
    positionBar_->hide();
    connect(positionBar_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction) OnPositionBarAction();
    });
}

// ---- Picture, panels and place ----

void MpvMediaComponent::SetPictureSize(int size) {
    pictureSize_ = size;
    FitToPicture();
}

void MpvMediaComponent::SetTimePanel(bool shown) {
    timePanelShown_ = shown;
    timePanel_->setVisible(shown);
    ShowPosition();
    FitToPicture();
    LayOutParts();
}

void MpvMediaComponent::SetPositionBar(bool shown) {
    positionBarShown_ = shown;
    positionBar_->setVisible(shown);
    ShowPosition();
    FitToPicture();
    LayOutParts();
}

int MpvMediaComponent::PanelsHeight() const {
    int height = 0;
    if (timePanelShown_) height += timePanel_->sizeHint().height();
    if (positionBarShown_) height += positionBar_->sizeHint().height();
    return height;
}

void MpvMediaComponent::FitToPicture() {
    // In the fill mode the program sizes the component and the picture follows.
    if (pictureSize_ == picture_size::kFillWindow) return;
    const QScreen* display = ScreenOf(this);
    const QSize screenSize = display != nullptr ? display->size() : QSize();
    const PixelSize area = PictureAreaSize(pictureSize_, {PictureWidth(), PictureHeight()},
                                           {screenSize.width(), screenSize.height()});
    int width = area.width;
    if (timePanelShown_ || positionBarShown_) {
        // The panels keep a readable width under a narrow picture or none.
        width = std::max(width, timePanel_->sizeHint().width() + 16);
    }
    QRect place = Place();
    place.setSize(QSize(width, area.height + PanelsHeight()));
    SetPlace(place);
    // mpv reports a file's start only once its first frame is on the screen, and the picture's
    // size is asked after that.
    if (pictureOutput_ != PictureOutput::kNone && PictureWidth() > 0) emit PictureShown();
}

void MpvMediaComponent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutParts();
}

void MpvMediaComponent::LayOutParts() {
    int bottom = height();
    if (positionBarShown_) {
        const int barHeight = positionBar_->sizeHint().height();
        bottom -= barHeight;
        positionBar_->setGeometry(0, bottom, width(), barHeight);
    }
    if (timePanelShown_) {
        const int panelHeight = timePanel_->sizeHint().height();
        bottom -= panelHeight;
        timePanel_->setGeometry(0, bottom, width(), panelHeight);
    }
    // The picture never goes empty (an X window has at least a pixel, and an OpenGL widget
    // gets its context only once it has one), even where the component has no room for it.
    picture_->setGeometry(0, 0, std::max(width(), 1), std::max(bottom, 1));
}

void MpvMediaComponent::ShowPosition() {
    const double position = session_->Position();
    const double duration = session_->Duration();
    if (timePanelShown_) {
        timePanel_->setText(QString::fromStdString(PlayingTimeText(position, duration)));
    }
    if (positionBarShown_ && !positionBar_->isSliderDown()) {
        const QSignalBlocker quiet(positionBar_);
        positionBar_->setRange(0, static_cast<int>(std::lround(duration * kBarUnitsPerSecond)));
        positionBar_->setValue(static_cast<int>(std::lround(position * kBarUnitsPerSecond)));
        // Its value read as the time it stands for, which a screen reader says with it.
        const QString time = QString::fromStdString(PlayingTimeText(position, duration));
        if (positionBar_->accessibleDescription() != time) {
            positionBar_->setAccessibleDescription(time);
        }
    }
}

void MpvMediaComponent::FollowPosition(bool moving) {
    if (moving && positionFollower_ == nullptr) {
        positionFollower_ = new QTimer(this);
        positionFollower_->setInterval(kFollowMilliseconds);
        connect(positionFollower_, &QTimer::timeout, this, [this] { ShowPosition(); });
    }
    if (positionFollower_ == nullptr) return;
    if (moving) {
        positionFollower_->start();
    } else {
        positionFollower_->stop();
    }
}

void MpvMediaComponent::OnPositionBarAction() {
    const double oldPosition = Position();
    SetPosition(positionBar_->sliderPosition() / kBarUnitsPerSecond);
    const double newPosition = Position();
    if (newPosition != oldPosition) listeners_.PositionChange(oldPosition, newPosition);
}

void MpvMediaComponent::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        hostParent_ = parentWidget();
        hostGeometry_ = geometry();
        const QScreen* display = ScreenOf(this);
        fullScreen_ = true;
        setParent(nullptr, Qt::Window);
        // The window manager makes a full-screen window cover the screen; without one (a bare
        // X server) the geometry does it.
        if (display != nullptr) setGeometry(display->geometry());
        showFullScreen();
    } else {
        fullScreen_ = false;
        const bool shown = !isHidden();
        setParent(hostParent_, Qt::Widget);
        setGeometry(hostGeometry_);
        if (shown) show();
        FitToPicture();
    }
}

QRect MpvMediaComponent::Place() const { return fullScreen_ ? hostGeometry_ : geometry(); }

void MpvMediaComponent::SetPlace(const QRect& place) {
    // While the component fills the screen, its place in the main window waits for its return.
    if (fullScreen_) {
        hostGeometry_ = place;
    } else {
        setGeometry(place);
    }
}

double MpvMediaComponent::DpiX() const { return logicalDpiX(); }
double MpvMediaComponent::DpiY() const { return logicalDpiY(); }

double MpvMediaComponent::Top() const { return PixelsToTwips(Place().y(), DpiY()); }
double MpvMediaComponent::Left() const { return PixelsToTwips(Place().x(), DpiX()); }
double MpvMediaComponent::Width() const { return PixelsToTwips(Place().width(), DpiX()); }
double MpvMediaComponent::Height() const { return PixelsToTwips(Place().height(), DpiY()); }

void MpvMediaComponent::SetTop(double twips) {
    QRect place = Place();
    place.moveTop(TwipsToPixels(twips, DpiY()));
    SetPlace(place);
}

void MpvMediaComponent::SetLeft(double twips) {
    QRect place = Place();
    place.moveLeft(TwipsToPixels(twips, DpiX()));
    SetPlace(place);
}

void MpvMediaComponent::SetWidth(double twips) {
    if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative width");
    QRect place = Place();
    place.setWidth(TwipsToPixels(twips, DpiX()));
    SetPlace(place);
}

void MpvMediaComponent::SetHeight(double twips) {
    if (twips < 0) throw RuntimeError(error_code::kInvalidCall, "negative height");
    QRect place = Place();
    place.setHeight(TwipsToPixels(twips, DpiY()));
    SetPlace(place);
}

// ---- Keys and mouse ----

void MpvMediaComponent::keyPressEvent(QKeyEvent* event) {
    const int code = QtKeyToKeyCode(*event);
    // A key nobody listens for goes on to the window around the component.
    if (code == 0 || listeners_.Count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    listeners_.KeyDown(code, QtModifiersToShiftState(event->modifiers()));
}

bool MpvMediaComponent::eventFilter(QObject* watched, QEvent* event) {
    if (watched != positionBar_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
    }
}

void MpvMediaComponent::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    int button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    if (event->button() == Qt::RightButton) button = 2;
    if (event->button() == Qt::MiddleButton) button = 4;
    const QPointF at = event->position();
    listeners_.MouseDown(button, QtModifiersToShiftState(event->modifiers()),
                         PixelsToTwips(at.x(), DpiX()), PixelsToTwips(at.y(), DpiY()));
}

}  // namespace rondeka
