/*
 * Turns changes of the wanted state into Inhibit and UnInhibit calls on the session bus. apply()
 * records the latest wish in _wanted and has at most one Inhibit under way; inhibited() takes its
 * answer and keeps or returns the cookie by what _wanted says at that moment. The destructor
 * settles what is left while _bus is still open.
 */
#include "zafi_platform/src/system/dbus/screen_saver_wake.h"

#include "zafi_platform/src/platform_logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zafi {

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
constexpr int kCallTimeoutMs = 5000;

QDBusMessage screenSaverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}
} // namespace

ScreenSaverWake::ScreenSaverWake() = default;

ScreenSaverWake::~ScreenSaverWake()
{
    // Holds keep this object alive, so none is left; an inhibit still under way is awaited for
    // its cookie, which goes back at once.
    _closing = true;
    if (QDBusPendingCallWatcher* pending = _pending) {
        pending->waitForFinished(); // may already answer through the watcher
        inhibited(pending);
    }
    if (_cookie)
        uninhibit(*_cookie);
}

void ScreenSaverWake::apply(bool keepOn)
{
    _wanted = keepOn;
    if (keepOn) {
        // A call under way counts as an inhibit: on, off and on again before the answer sends one
        // Inhibit, and its cookie is kept because _wanted is true again.
        if (!_cookie && !_pending)
            inhibit();
    } else if (_cookie) {
        uninhibit(*_cookie);
        _cookie.reset();
    }
}

void ScreenSaverWake::inhibit()
{
    // One attempt per object: after a failed connection, later holds return at the check below.
    if (!_busTried) {
        _busTried = true;
        _bus = SessionBus::connect("screen-wake");
    }
    if (!_bus)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName();
    call << (application.isEmpty() ? QStringLiteral("ZAFI") : application) << QStringLiteral("An exercise is playing");
    _pending = new QDBusPendingCallWatcher(_bus->connection().asyncCall(call, kCallTimeoutMs), &_calls);
    // This class is no QObject, so _calls stands in as the context: the lambda's this is not used
    // once _calls is gone.
    QObject::connect(_pending, &QDBusPendingCallWatcher::finished, &_calls,
                     [this](QDBusPendingCallWatcher* call) { inhibited(call); });
}

void ScreenSaverWake::inhibited(QDBusPendingCallWatcher* call)
{
    // The destructor may get here a second time for the same call; _pending is null by then, so
    // the cookie is not handled twice.
    if (!call || call != _pending)
        return;
    _pending = nullptr;
    // Not a plain delete, as this may run inside the watcher's own finished signal.
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        qCDebug(lcPlatform, "screen wake: the screen saver was not inhibited (%s)", qPrintable(reply.error().message()));
        return;
    }
    _cookie = reply.value();
    if (!_wanted) { // released while the call was under way
        uninhibit(*_cookie);
        _cookie.reset();
    }
}

void ScreenSaverWake::uninhibit(uint cookie)
{
    if (!_bus)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    // Without waiting, except when the connection closes right after.
    bool sent = false;
    if (_closing) {
        const QDBusMessage answer = _bus->connection().call(call, QDBus::Block, kCallTimeoutMs);
        sent = answer.type() != QDBusMessage::ErrorMessage;
    } else {
        // True here means only that the message was queued; the blocking branch knows the
        // service's answer.
        sent = _bus->connection().send(call);
    }
    if (!sent)
        qCDebug(lcPlatform,
                "screen wake: the inhibit %u was not released on our side (the service drops it when we leave the bus)", cookie);
}

} // namespace zafi
