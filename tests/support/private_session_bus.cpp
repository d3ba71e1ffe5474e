/*
 * Writes a one-off bus configuration, runs dbus-daemon on it and points this process's environment
 * at the address the daemon prints. Each step of start() that fails leaves its reason in _error
 * and returns before the environment is touched. A non-empty _address marks a started bus, and
 * stop() relies on it to know whether there is anything to undo.
 */
#include "tests/support/private_session_bus.h"

#include "tests/support/stop_process.h"

#include <QFile>
#include <QStandardPaths>

namespace zafi::test {

bool PrivateSessionBus::start(const QString& denyOwnPrefix)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        _error = QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
        return false;
    }
    if (!_dir.isValid()) {
        _error = QStringLiteral("no temporary folder");
        return false;
    }
    // A mandatory policy is applied after the default one, so this deny wins over the allow
    // own="*" below. With "org.example", both org.example and org.example.Player are refused, but
    // org.examples is not.
    const QString deny =
        denyOwnPrefix.isEmpty()
            ? QString()
            : QStringLiteral("<policy context=\"mandatory\"><deny own_prefix=\"%1\"/></policy>").arg(denyOwnPrefix);
    const QString config = _dir.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        _error = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth>"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>%2</busconfig>\n")
                   .arg(_dir.path(), deny)
                   .toUtf8());
    // Flushes the buffered text, so the daemon reads a complete file.
    file.close();
    // With --nofork the daemon stays the child that _daemon tracks, so stopProcess() can end it.
    _daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--print-address=1")});
    if (!_daemon.waitForStarted(5000)) {
        _error = QStringLiteral("dbus-daemon did not start: %1").arg(_daemon.errorString());
        return false;
    }
    // Waits for a whole line, since the address may arrive in pieces; a timeout or the daemon's
    // exit ends the loop too.
    while (!_daemon.canReadLine() && _daemon.waitForReadyRead(5000)) { }
    _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    if (_address.isEmpty()) {
        _error = QStringLiteral("dbus-daemon printed no address: %1").arg(QString::fromUtf8(_daemon.readAllStandardError()));
        stopProcess(_daemon);
        return false;
    }
    // Remembered apart from the value, because qgetenv() gives an empty array for both an unset
    // and an empty variable.
    _hadPrevious = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    _previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", _address.toUtf8());
    return true;
}

void PrivateSessionBus::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (_address.isEmpty())
        return;
    stopProcess(_daemon);
    if (_hadPrevious)
        qputenv("DBUS_SESSION_BUS_ADDRESS", _previous);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    _address.clear();
}

} // namespace zafi::test
