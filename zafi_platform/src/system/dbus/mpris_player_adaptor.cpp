/*
 * Describes the player from the last NowPlaying it was given and announces what changed.
 * setPlaying() compares old and new values, numbers a new track, and sends one PropertiesChanged
 * signal with the differing properties; metadata() and playbackStatus() fill it from the stored
 * values. A change of position alone sends nothing.
 */
#include "zafi_platform/src/system/dbus/mpris_player_adaptor.h"

#include <QDBusMessage>

namespace zafi {

namespace {
constexpr qlonglong kMicroseconds = 1'000'000;
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
} // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, std::function<void(MediaCommand)> onCommand)
    : QDBusAbstractAdaptor(parent), _onCommand(std::move(onCommand))
{ }

void MprisPlayerAdaptor::setPlaying(const NowPlaying& playing, QDBusConnection* signalOn)
{
    const NowPlaying before = _playing;
    // With _track still 0, the first call counts as a new track even if its values equal the
    // stored ones. After that, a changed title moves track 1 to 2, while pausing keeps the number.
    const bool newTrack = _track == 0 || before.title != playing.title || before.artist != playing.artist ||
                          before.length != playing.length || before.art != playing.art;
    // Stored before the signal is built, since metadata() and playbackStatus() read _playing, and
    // before the connection check, so values set without a connection are kept.
    _playing = playing;
    if (newTrack)
        ++_track;
    if (!signalOn)
        return;
    QVariantMap changed;
    if (newTrack)
        changed.insert(QStringLiteral("Metadata"), metadata());
    if (before.playing != playing.playing)
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatus());
    if (before.canGoNext != playing.canGoNext)
        changed.insert(QStringLiteral("CanGoNext"), playing.canGoNext);
    if (before.canGoPrevious != playing.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), playing.canGoPrevious);
    if (before.canPlayPause != playing.canPlayPause) {
        changed.insert(QStringLiteral("CanPlay"), playing.canPlayPause);
        changed.insert(QStringLiteral("CanPause"), playing.canPlayPause);
    }
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The trailing empty list names the invalidated properties: none, as each change carries its
    // new value.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    signalOn->send(signal);
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return _playing.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    // A length count of 90 goes out as 90000000, and track 2 as /zafi/track/2.
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/zafi/track/%1").arg(_track)))},
        {QStringLiteral("mpris:length"), qlonglong(_playing.length.count()) * kMicroseconds},
        {QStringLiteral("xesam:title"), _playing.title},
        {QStringLiteral("xesam:artist"), QStringList{_playing.artist}},
    };
    if (!_playing.art.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), _playing.art.toString());
    return map;
}

qlonglong MprisPlayerAdaptor::position() const
{
    return qlonglong(_playing.position.count()) * kMicroseconds;
}

} // namespace zafi
