/*
 * Implements the MPRIS root and player interfaces by forwarding each property read and method call
 * to MprisService. The service's current state gives the playback status, the Can flags and the
 * Metadata map. Transport calls become MprisRequest values for the service to act on.
 * MprisMetadata builds the metadata map from a state and is also used on its own when properties
 * change.
 */
#include "ui/mpris/MprisAdaptors.h"

#include <QDBusObjectPath>
#include <cmath>
#include <string_view>

#include "core/program/ProgramIdentity.h"
#include "ui/mpris/MprisService.h"

namespace rondeka {

namespace {

// A fact of the program's identity, for the bus.
QString IdentityText(std::string_view text) {
    // A string_view need not end in a null byte, so its size is passed explicitly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The MIME types the desktop entry lists.
QStringList MimeTypes() {
    QStringList types;
    for (std::string_view type : kMimeTypes) types << IdentityText(type);
    return types;
}

}  // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MprisService& service)
    : QDBusAbstractAdaptor(parent), service_(service) {}

QString MprisRootAdaptor::Identity() const { return IdentityText(kProgramName); }

QString MprisRootAdaptor::DesktopEntry() const { return IdentityText(kApplicationId); }

// Only file URIs are advertised, which matches Open's check that the URI is a local file.
QStringList MprisRootAdaptor::SupportedUriSchemes() const { return {QStringLiteral("file")}; }

QStringList MprisRootAdaptor::SupportedMimeTypes() const { return MimeTypes(); }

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
    // Seconds become rounded microseconds, so 2.5 s gives 2500000. NaN, infinite, zero and
    // negative values all give 0.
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
// Both requests are accepted and ignored, and the Seeked signal is never emitted from here.
void MprisPlayerAdaptor::Seek(qlonglong) {}
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}
void MprisPlayerAdaptor::OpenUri(const QString& uri) { service_.Open(uri); }

QVariantMap MprisMetadata(const MprisPlayerState& state) {
    QVariantMap map;
    // With no track, the map holds only the NoTrack object path, so no title, url or length is
    // sent.
    if (!state.track) {
        map.insert(QStringLiteral("mpris:trackid"),
                   QVariant::fromValue(QDBusObjectPath(
                       QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
        return map;
    }
    const MprisTrack& track = *state.track;
    // Wrapping the id in QDBusObjectPath sends it as an object path rather than a plain string.
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QString::fromStdString(track.trackId))));
    // File names are bytes; D-Bus strings must be UTF-8, so bytes that are not become U+FFFD.
    map.insert(QStringLiteral("xesam:title"), QString::fromUtf8(track.title));
    // FileUrl percent-encodes the path, so this string is plain ASCII.
    map.insert(QStringLiteral("xesam:url"), QString::fromStdString(track.url));
    // The length key is left out while the duration is 0, meaning unknown.
    if (track.lengthMicroseconds > 0) {
        map.insert(QStringLiteral("mpris:length"),
                   QVariant::fromValue(static_cast<qlonglong>(track.lengthMicroseconds)));
    }
    return map;
}

}  // namespace rondeka
