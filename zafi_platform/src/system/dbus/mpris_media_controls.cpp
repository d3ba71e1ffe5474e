/*
 * Puts a player object on the session bus while something is shown. show() hands the new values to
 * the player adaptor and publishes if the state is Off; withdraw() only starts a zero-length
 * timer, whose timeout unpublishes. A show() before that timeout cancels it, so the bus name
 * stays.
 */
#include "zafi_platform/src/system/dbus/mpris_media_controls.h"

#include "zafi_platform/src/platform_logging.h"
#include "zafi_platform/src/system/dbus/mpris_player_adaptor.h"
#include "zafi_platform/src/system/dbus/mpris_root_adaptor.h"

#include <QCoreApplication>
#include <QDBusError>

namespace zafi {

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
} // namespace

std::shared_ptr<MprisMediaControls> MprisMediaControls::instance()
{
    // Weak, so the last owner's release still destroys the object and frees the bus name.
    static std::weak_ptr<MprisMediaControls> living;
    std::shared_ptr<MprisMediaControls> controls = living.lock();
    if (!controls) {
        controls = std::make_shared<MprisMediaControls>();
        living = controls;
    }
    return controls;
}

QString MprisMediaControls::serviceName()
{
    return QStringLiteral("org.mpris.MediaPlayer2.zafi.instance%1").arg(QCoreApplication::applicationPid());
}

MprisMediaControls::MprisMediaControls()
{
    new MprisRootAdaptor(this);
    _player = new MprisPlayerAdaptor(this, [this](MediaCommand c) { command(c); });
    _withdrawal.setSingleShot(true);
    _withdrawal.setInterval(0);
    connect(&_withdrawal, &QTimer::timeout, this, [this] {
        unpublish();
        // unpublish() leaves Unavailable as it is, so this reset is what allows another attempt.
        _state = State::Off; // the next player tries the bus again
    });
}

MprisMediaControls::~MprisMediaControls()
{
    unpublish();
}

void MprisMediaControls::show(const NowPlaying& playing)
{
    _withdrawal.stop();
    // Until published, the adaptor gets no connection: it stores the values without sending a
    // signal.
    _player->setPlaying(playing, published() ? &_bus->connection() : nullptr);
    if (_state == State::Off)
        publish();
}

void MprisMediaControls::withdraw()
{
    _withdrawal.start();
}

void MprisMediaControls::publish()
{
    // Every early return below leaves this state, so later show() calls don't retry until a
    // withdrawal.
    _state = State::Unavailable;
    if (!_bus)
        _bus = SessionBus::connect("media-controls");
    if (!_bus)
        return;
    QDBusConnection& bus = _bus->connection();
    // The object goes up before the name, so a client that sees the name finds a player behind it.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCDebug(lcPlatform, "media controls: the player object cannot be registered, nothing is published");
        return;
    }
    if (!bus.registerService(serviceName())) {
        qCDebug(lcPlatform, "media controls: the bus refused the name %s (%s), nothing is published", qPrintable(serviceName()),
                qPrintable(bus.lastError().message()));
        bus.unregisterObject(kObjectPath);
        return;
    }
    _state = State::Published;
}

void MprisMediaControls::unpublish()
{
    if (_state != State::Published || !_bus)
        return;
    QDBusConnection& bus = _bus->connection();
    bus.unregisterService(serviceName());
    bus.unregisterObject(kObjectPath);
    _state = State::Off;
}

} // namespace zafi
