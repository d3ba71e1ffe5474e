/*
 * Finds the session bus address from the environment and opens a private, named connection to it.
 * connect() returns a SessionBus only once connected; that object then closes the connection by
 * name when it is destroyed or assigned over. Moves pass this duty on through _owned, so one
 * object at a time has it.
 */
#include "zafi_platform/src/system/dbus/session_bus.h"

#include "zafi_platform/src/platform_logging.h"

#include <QDBusError>
#include <QFileInfo>
#include <QString>

#include <atomic>

namespace zafi {

namespace {

QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    // The per-user bus of systemd, where libdbus would look for it too.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The socket must exist; a runtime directory alone gives no address.
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return {};
}

} // namespace

std::optional<SessionBus> SessionBus::connect(const char* purpose)
{
    const QString address = sessionBusAddress();
    if (address.isEmpty()) {
        qCDebug(lcPlatform, "%s: no session bus, nothing is published", purpose);
        return std::nullopt;
    }
    static std::atomic<int> serial{0};
    // Qt hands back the existing connection for a name already in use, so the number keeps each
    // one separate: a first call for "screen-wake" gets zafi-screen-wake-1, a second
    // zafi-screen-wake-2.
    const QString name = QStringLiteral("zafi-%1-%2").arg(QLatin1String(purpose)).arg(++serial);
    QDBusConnection connection = QDBusConnection::connectToBus(address, name);
    if (!connection.isConnected()) {
        qCDebug(lcPlatform, "%s: the session bus cannot be reached (%s), nothing is published", purpose,
                qPrintable(connection.lastError().message()));
        // Qt keeps a failed connection registered under its name until it is removed.
        QDBusConnection::disconnectFromBus(name);
        return std::nullopt;
    }
    return SessionBus(std::move(connection));
}

// Copying a QDBusConnection shares the same connection, so the source must give up _owned or its
// destructor would close it for both.
SessionBus::SessionBus(SessionBus&& other) noexcept : _connection(other._connection), _owned(other._owned)
{
    other._owned = false;
}

SessionBus& SessionBus::operator=(SessionBus&& other) noexcept
{
    if (this != &other) {
        if (_owned)
            QDBusConnection::disconnectFromBus(_connection.name());
        _connection = other._connection;
        _owned = other._owned;
        other._owned = false;
    }
    return *this;
}

SessionBus::~SessionBus()
{
    if (_owned)
        QDBusConnection::disconnectFromBus(_connection.name());
}

} // namespace zafi
