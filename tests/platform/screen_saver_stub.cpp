// A desktop's screen saver service as far as inhibiting goes (org.freedesktop.ScreenSaver on
// the session bus of DBUS_SESSION_BUS_ADDRESS), counting what it is asked: Counts() answers
// [inhibits, releases, dropped, held, foreign]. "dropped" are inhibits of a client that left the
// bus without releasing them (as a real service, it lets them go); "foreign" are releases of
// a cookie the caller does not hold. Prints "ready" once its name is on the bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QList>

#include <cstdio>

class ScreenSaverStub : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    ScreenSaverStub() : _watcher(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration)
    {
        connect(&_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& client) {
            for (auto it = _held.begin(); it != _held.end();) {
                if (it.value() == client) {
                    ++_dropped;
                    it = _held.erase(it);
                } else {
                    ++it;
                }
            }
            _watcher.removeWatchedService(client);
        });
    }

public slots:
    uint Inhibit(const QString&, const QString&)
    {
        ++_inhibits;
        const uint cookie = ++_lastCookie;
        _held.insert(cookie, message().service());
        _watcher.addWatchedService(message().service());
        return cookie;
    }
    void UnInhibit(uint cookie)
    {
        if (_held.value(cookie) != message().service()) {
            ++_foreign;
            return;
        }
        _held.remove(cookie);
        ++_releases;
    }
    QList<int> Counts() const { return {_inhibits, _releases, _dropped, int(_held.size()), _foreign}; }

private:
    QDBusServiceWatcher _watcher;
    QHash<uint, QString> _held; // cookie -> the client's unique name
    uint _lastCookie = 0;
    int _inhibits = 0;
    int _releases = 0;
    int _dropped = 0;
    int _foreign = 0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScreenSaverStub stub;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &stub, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "screen_saver_stub: cannot serve: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "screen_saver_stub.moc"
