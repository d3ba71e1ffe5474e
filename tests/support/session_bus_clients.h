#pragma once
// Programs a test runs against a private session bus (private_session_bus.h): any client run
// to its end while this process's event loop answers the bus, playerctl on the module's
// player, and the counting screen saver service (tests/platform/screen_saver_stub.cpp).
#include "tests/support/stop_process.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QTest>

#include <optional>

namespace zafi::test {

// The client's output, trimmed; its exit code in `exitCode`.
inline QString runBusClient(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
        stopProcess(process);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString playerctl(const QStringList& arguments, int* exitCode = nullptr)
{
    return runBusClient(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=zafi")} + arguments, exitCode);
}

// The screen saver service on the bus of DBUS_SESSION_BUS_ADDRESS, which counts what it is asked.
struct ScreenSaverStub {
    QProcess process;
    QString error;
    std::optional<QDBusConnection> probe;

    bool start(const QString& busAddress)
    {
        process.start(qEnvironmentVariable("ZAFI_BINARY_DIR") + QStringLiteral("/tests/platform/screen_saver_stub"),
                      QStringList());
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000) || !process.readLine().startsWith("ready")) {
            error = QStringLiteral("the screen saver stub did not start: ") + QString::fromUtf8(process.readAllStandardError());
            return false;
        }
        probe = QDBusConnection::connectToBus(busAddress, QStringLiteral("screen-saver-probe"));
        return probe->isConnected();
    }
    ~ScreenSaverStub()
    {
        stopProcess(process);
        probe.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("screen-saver-probe"));
    }
    // [inhibits, releases, dropped (their client left the bus), held now, foreign releases]
    QList<int> counts()
    {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Counts"));
        const QDBusReply<QList<int>> reply = probe->call(call);
        return reply.isValid() ? reply.value() : QList<int>{-1};
    }
    int held() { return counts().value(3, -1); }
};

} // namespace zafi::test
