#include "ui/mpris/MprisService.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <exception>

#include "ui/main/MainWindow.h"
#include "ui/mpris/MprisAdaptors.h"

namespace rondeka {

namespace {
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
}  // namespace

MprisService::MprisService(AppState& state, MediaComponent& media, MainWindow& window,
                           MainWindowHandlers& handlers)
    : state_(state),
      media_(media),
      window_(window),
      handlers_(handlers),
      subscription_(media.Subscribe(*this)) {
    // Every change the media controls show passes through the toolbar's buttons (the play
    // list and repeat mode through their enabling, the pause through its pressed look), the
    // main window's title (the entry that plays) or the component's events.
    for (QAction* action : window_.Toolbar()->actions()) {
        connect(action, &QAction::changed, this, &MprisService::ScheduleNotify);
    }
    connect(&window_, &QWidget::windowTitleChanged, this, &MprisService::ScheduleNotify);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    new MprisRootAdaptor(this, *this);
    new MprisPlayerAdaptor(this, *this);
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this)) return;
    QString name = QString::fromLatin1(kBusName);
    if (!bus.registerService(name)) {
        // Another copy holds the plain name.
        name += QStringLiteral(".instance%1").arg(::getpid());
        if (!bus.registerService(name)) {
            bus.unregisterObject(QString::fromLatin1(kObjectPath));
            return;
        }
    }
    busName_ = name;
    told_ = Current();
}

MprisService::~MprisService() {
    if (busName_.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(busName_);
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
}

MprisPlayerState MprisService::Current() const {
    // A component that fails to answer shows as nothing playing; a bus call must not throw.
    try {
        return MprisPlayerStateOf(state_, media_);
    } catch (const std::exception&) {
        return {};
    }
}

double MprisService::PositionSeconds() const {
    try {
        return Current().track ? media_.Position() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void MprisService::Request(MprisRequest request) {
    // While a dialog or a message box is open the toolbar cannot be clicked: neither can this.
    if (!window_.isEnabled() || window_.IsClosing() || QApplication::activeModalWidget()) return;
    const std::optional<std::string> key = ToolbarKeyFor(request, Current());
    if (!key) return;
    handlers_.ButtonClick(*key);
}

void MprisService::Open(const QString& uri) {
    const QUrl url(uri);
    if (!url.isLocalFile()) return;
    const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
    if (handlers_.CanDrop({path})) handlers_.Dropped(path);
}

void MprisService::Raise() {
    if (window_.IsClosing()) return;
    if (window_.isMinimized()) window_.showNormal();
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void MprisService::Quit() {
    if (!window_.IsClosing()) window_.close();
}

void MprisService::StateChange(int /*oldState*/, int /*newState*/) { ScheduleNotify(); }

void MprisService::OpenComplete() {
    ScheduleNotify();  // the duration is known now
}

void MprisService::Error(int /*scode*/, const std::string& /*description*/) { ScheduleNotify(); }

void MprisService::ScheduleNotify() {
    // Many changes come together (a new entry changes the title, the buttons and the state):
    // the bus hears of them once, after the events of the moment have run.
    if (busName_.isEmpty() || notifyPending_) return;
    notifyPending_ = true;
    QTimer::singleShot(0, this, &MprisService::Notify);
}

void MprisService::Notify() {
    notifyPending_ = false;
    const MprisPlayerState now = Current();
    QVariantMap changed;
    if (now.playbackStatus != told_.playbackStatus) {
        changed.insert(QStringLiteral("PlaybackStatus"),
                       QString::fromStdString(now.playbackStatus));
    }
    if (now.track != told_.track) changed.insert(QStringLiteral("Metadata"), MprisMetadata(now));
    const std::pair<const char*, bool MprisPlayerState::*> flags[] = {
        {"CanGoNext", &MprisPlayerState::canGoNext},
        {"CanGoPrevious", &MprisPlayerState::canGoPrevious},
        {"CanPlay", &MprisPlayerState::canPlay},
        {"CanPause", &MprisPlayerState::canPause},
    };
    for (const auto& [name, flag] : flags) {
        if (now.*flag != told_.*flag) changed.insert(QString::fromLatin1(name), now.*flag);
    }
    told_ = now;
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace rondeka
