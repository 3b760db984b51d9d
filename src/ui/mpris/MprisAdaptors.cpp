#include "ui/mpris/MprisAdaptors.h"

#include <QDBusObjectPath>
#include <cmath>

#include "ui/mpris/MprisService.h"

namespace rondeka {

namespace {

// The MIME types of the fourteen media groups and of the first-start user extensions, as the
// desktop entry lists them.
const QStringList kMimeTypes = {
    QStringLiteral("video/x-msvideo"),    QStringLiteral("video/mpeg"),
    QStringLiteral("video/quicktime"),    QStringLiteral("audio/mpeg"),
    QStringLiteral("audio/x-wav"),        QStringLiteral("audio/mp2"),
    QStringLiteral("audio/midi"),         QStringLiteral("audio/basic"),
    QStringLiteral("audio/x-aiff"),       QStringLiteral("audio/x-aifc"),
    QStringLiteral("video/x-ivf"),        QStringLiteral("application/vnd.ms-asf"),
    QStringLiteral("video/mp4"),          QStringLiteral("video/x-matroska"),
    QStringLiteral("video/webm"),         QStringLiteral("video/ogg"),
    QStringLiteral("video/x-theora+ogg"), QStringLiteral("video/x-ms-wmv"),
    QStringLiteral("video/x-flv"),        QStringLiteral("video/3gpp"),
    QStringLiteral("video/3gpp2"),        QStringLiteral("video/mp2t"),
    QStringLiteral("audio/mp4"),          QStringLiteral("audio/x-m4b"),
    QStringLiteral("audio/aac"),          QStringLiteral("audio/ac3"),
    QStringLiteral("audio/flac"),         QStringLiteral("audio/ogg"),
    QStringLiteral("audio/x-vorbis+ogg"), QStringLiteral("audio/x-flac+ogg"),
    QStringLiteral("audio/x-opus+ogg"),   QStringLiteral("audio/x-matroska"),
    QStringLiteral("audio/x-ms-wma"),
};

}  // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MprisService& service)
    : QDBusAbstractAdaptor(parent), service_(service) {}

QString MprisRootAdaptor::Identity() const { return QStringLiteral("Rondeka"); }

QString MprisRootAdaptor::DesktopEntry() const {
    return QString::fromLatin1(MprisService::kDesktopEntry);
}

QStringList MprisRootAdaptor::SupportedUriSchemes() const { return {QStringLiteral("file")}; }

QStringList MprisRootAdaptor::SupportedMimeTypes() const { return kMimeTypes; }

void MprisRootAdaptor::Raise() { service_.Raise(); }

void MprisRootAdaptor::Quit() { service_.Quit(); }

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, MprisService& service)
    : QDBusAbstractAdaptor(parent), service_(service) {}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return QString::fromStdString(service_.Current().playbackStatus);
}

QVariantMap MprisPlayerAdaptor::Metadata() const { return MprisMetadata(service_.Current()); }

qlonglong MprisPlayerAdaptor::Position() const {
    const double seconds = service_.PositionSeconds();
    return std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 1e6) : 0;
}

bool MprisPlayerAdaptor::CanGoNext() const { return service_.Current().canGoNext; }
bool MprisPlayerAdaptor::CanGoPrevious() const { return service_.Current().canGoPrevious; }
bool MprisPlayerAdaptor::CanPlay() const { return service_.Current().canPlay; }
bool MprisPlayerAdaptor::CanPause() const { return service_.Current().canPause; }

void MprisPlayerAdaptor::Next() { service_.Request(MprisRequest::Next); }
void MprisPlayerAdaptor::Previous() { service_.Request(MprisRequest::Previous); }
void MprisPlayerAdaptor::Pause() { service_.Request(MprisRequest::Pause); }
void MprisPlayerAdaptor::PlayPause() { service_.Request(MprisRequest::PlayPause); }
void MprisPlayerAdaptor::Stop() { service_.Request(MprisRequest::Stop); }
void MprisPlayerAdaptor::Play() { service_.Request(MprisRequest::Play); }
void MprisPlayerAdaptor::Seek(qlonglong) {}
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}
void MprisPlayerAdaptor::OpenUri(const QString& uri) { service_.Open(uri); }

QVariantMap MprisMetadata(const MprisPlayerState& state) {
    QVariantMap map;
    if (!state.track) {
        map.insert(QStringLiteral("mpris:trackid"),
                   QVariant::fromValue(QDBusObjectPath(
                       QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
        return map;
    }
    const MprisTrack& track = *state.track;
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QString::fromStdString(track.trackId))));
    // File names are bytes; D-Bus strings must be UTF-8, so bytes that are not become U+FFFD.
    map.insert(QStringLiteral("xesam:title"), QString::fromUtf8(track.title));
    map.insert(QStringLiteral("xesam:url"), QString::fromStdString(track.url));
    if (track.lengthMicroseconds > 0) {
        map.insert(QStringLiteral("mpris:length"),
                   QVariant::fromValue(static_cast<qlonglong>(track.lengthMicroseconds)));
    }
    return map;
}

}  // namespace rondeka
