#pragma once
// A D-Bus session bus of this test's own: Debian's dbus-daemon started in a temporary folder,
// its address put into DBUS_SESSION_BUS_ADDRESS of this process (and so of the programs it
// starts), stopped by its process id at the end. `denyOwnPrefix` gives a bus that refuses every
// name under that prefix to everyone.
//
//   zafi::test::PrivateSessionBus bus;
//   if (!bus.start()) QSKIP(qPrintable(bus.error()));
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zafi::test {

class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus() { stop(); }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // False, with the reason in error(), when dbus-daemon is not installed or does not start.
    bool start(const QString& denyOwnPrefix = QString());
    // Stops the daemon and puts back the address this process had before.
    void stop();
    [[nodiscard]] QString address() const { return _address; }
    [[nodiscard]] QString error() const { return _error; }

private:
    QTemporaryDir _dir;
    QProcess _daemon;
    QString _address;
    QByteArray _previous;
    bool _hadPrevious = false;
    QString _error;
};

} // namespace zafi::test
