#pragma once
// A connection of the module's own to the session bus, made when a feature first needs it (never
// at start-up). Without a session bus (no DBUS_SESSION_BUS_ADDRESS and no $XDG_RUNTIME_DIR/bus:
// libdbus would start one through X11 otherwise) or when it cannot be reached: nothing, and a
// debug line naming `purpose`.
#include <QDBusConnection>

#include <optional>

namespace zafi {

class SessionBus {
public:
    // Connects; `purpose` names the connection ("zafi-" + purpose + a number) and the log line.
    [[nodiscard]] static std::optional<SessionBus> connect(const char* purpose);

    SessionBus(SessionBus&& other) noexcept;
    SessionBus& operator=(SessionBus&& other) noexcept;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    // Disconnects: what this connection holds on the bus (names, inhibits) goes with it.
    ~SessionBus();

    [[nodiscard]] QDBusConnection& connection() { return _connection; }

private:
    explicit SessionBus(QDBusConnection connection) : _connection(std::move(connection)) { }

    QDBusConnection _connection;
    bool _owned = true;
};

} // namespace zafi
