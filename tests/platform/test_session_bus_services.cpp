// The system's media controls and the screen wake: which player the controls show, then the
// Linux implementations on a private session bus with real clients: playerctl and dbus-send for
// MPRIS, and a screen saver service that counts inhibits and releases.
#include "tests/support/private_session_bus.h"
#include "tests/support/session_bus_clients.h"
#include "tests/support/stop_process.h"
#include "zafi_platform/src/system/dbus/mpris_media_controls.h"
#include "zafi_platform/src/system/media_session.h"
#include "zafi_platform/src/system/screen_wake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zafi;
using namespace std::chrono_literals;

namespace {

// Records what it is asked to show.
class RecordingControls : public MediaControls {
public:
    QStringList calls;
    void send(MediaCommand c) { command(c); }

protected:
    void show(const NowPlaying& playing) override
    {
        calls << QStringLiteral("show %1 %2").arg(playing.title, playing.playing ? "playing" : "paused");
    }
    void withdraw() override { calls << QStringLiteral("withdraw"); }
};

NowPlaying exercise(const QString& title, bool playing = true)
{
    return NowPlaying{.title = title,
                      .artist = QStringLiteral("Prescription"),
                      .art = QUrl(QStringLiteral("http://127.0.0.1:9/chin-tucks.png")),
                      .length = 30s,
                      .position = 4s,
                      .playing = playing,
                      .canPlayPause = true,
                      .canGoNext = true,
                      .canGoPrevious = true};
}

QString commandName(MediaCommand c)
{
    switch (c) {
    case MediaCommand::Play: return QStringLiteral("Play");
    case MediaCommand::Pause: return QStringLiteral("Pause");
    case MediaCommand::PlayPause: return QStringLiteral("PlayPause");
    case MediaCommand::Next: return QStringLiteral("Next");
    case MediaCommand::Previous: return QStringLiteral("Previous");
    }
    return {};
}

using test::playerctl;
using test::runBusClient;

// The property of the player interface as dbus-send prints it ("variant boolean false").
QString playerProperty(const QString& name)
{
    const QString answer =
        runBusClient(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=") + MprisMediaControls::serviceName(), QStringLiteral("/org/mpris/MediaPlayer2"),
                      QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                      QStringLiteral("string:org.mpris.MediaPlayer2.Player"), QStringLiteral("string:") + name});
    return answer.section(QLatin1Char('\n'), 1).simplified();
}

} // namespace

class TestSessionBusServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newestPlayerIsShown();
    void commandFromAPlayerThatGoes();
    void mprisThroughPlayerctl();
    void refusedNameChangesNothing();
    void noBusChangesNothing();
    void inhibitHeldAndReleased();
    void crashedHolderLeavesNothing();
    void noScreenSaverService();
};

void TestSessionBusServices::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zafi.platform.debug=true"));
}

// The newest session with something to show is shown and gets the commands; an older one shows
// again when it goes; the last one gone withdraws the player.
void TestSessionBusServices::newestPlayerIsShown()
{
    auto controls = std::make_shared<RecordingControls>();
    QStringList commands;
    std::shared_ptr<MediaSession> first = controls->open([&](MediaCommand c) { commands << "first " + commandName(c); });
    QVERIFY(!controls->shown());
    controls->send(MediaCommand::Play); // nothing shown: nobody gets it
    first->update(exercise("Chin Tucks"));
    first->update(exercise("Chin Tucks")); // the same again: nothing new
    std::shared_ptr<MediaSession> second = controls->open([&](MediaCommand c) { commands << "second " + commandName(c); });
    controls->send(MediaCommand::Next); // the second shows nothing yet
    second->update(exercise("Neck Circles", false));
    controls->send(MediaCommand::Previous);
    first->update(exercise("Chin Tucks", false)); // under the second: not shown
    second.reset();
    controls->send(MediaCommand::PlayPause);
    first.reset();
    QCOMPARE(controls->calls,
             (QStringList{"show Chin Tucks playing", "show Neck Circles paused", "show Chin Tucks paused", "withdraw"}));
    QCOMPARE(commands, (QStringList{"first Next", "second Previous", "first PlayPause"}));
    QVERIFY(!controls->shown());
}

// A command whose handler drops its session (Next ends the exercise) leaves nothing behind.
void TestSessionBusServices::commandFromAPlayerThatGoes()
{
    auto controls = std::make_shared<RecordingControls>();
    std::weak_ptr<RecordingControls> watched = controls;
    std::shared_ptr<MediaSession> session;
    session = controls->open([&](MediaCommand) { session.reset(); });
    session->update(exercise("Chin Tucks"));
    RecordingControls* raw = controls.get();
    controls.reset(); // only the session keeps the controls now
    raw->send(MediaCommand::Next);
    QVERIFY(!session);
    QVERIFY(watched.expired());
}

void TestSessionBusServices::mprisThroughPlayerctl()
{
    if (QStandardPaths::findExecutable("playerctl").isEmpty() || QStandardPaths::findExecutable("dbus-send").isEmpty())
        QSKIP("playerctl and dbus-send are not installed (Debian packages playerctl, dbus-bin)");
    test::PrivateSessionBus bus;
    if (!bus.start())
        QSKIP(qPrintable(bus.error()));
    const std::shared_ptr<MprisMediaControls> controls = MprisMediaControls::instance();
    QStringList commands;
    std::shared_ptr<MediaSession> session = controls->open([&](MediaCommand c) { commands << commandName(c); });
    QVERIFY(!controls->published()); // nothing until there is something to show
    QCOMPARE(playerctl({"--list-all"}), QString());

    session->update(exercise("Chin Tucks"));
    QVERIFY(controls->published());
    QCOMPARE(playerctl({"--list-all"}), MprisMediaControls::serviceName().mid(QStringLiteral("org.mpris.MediaPlayer2.").size()));
    QCOMPARE(playerctl({"metadata", "--format", "{{title}}|{{artist}}|{{mpris:length}}|{{mpris:artUrl}}"}),
             QStringLiteral("Chin Tucks|Prescription|30000000|http://127.0.0.1:9/chin-tucks.png"));
    QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));
    QCOMPARE(playerProperty("Position"), QStringLiteral("variant int64 4000000"));
    QCOMPARE(qRound(playerctl({"position"}).toDouble()), 4); // playerctl adds the time of its own call
    QCOMPARE(playerProperty("CanSeek"), QStringLiteral("variant boolean false"));
    QCOMPARE(playerProperty("CanGoPrevious"), QStringLiteral("variant boolean true"));

    // A client that follows the player sees the changes as they come.
    QProcess follower;
    QByteArray followed;
    const auto follows = [&](const char* line) { return (followed += follower.readAllStandardOutput()).contains(line); };
    follower.start("playerctl", {"--player=zafi", "--follow", "metadata", "--format", "{{status}} {{title}}"});
    QTRY_VERIFY_WITH_TIMEOUT(follows("Playing Chin Tucks"), 10000);
    NowPlaying paused = exercise("Chin Tucks", false);
    paused.position = 5s;
    session->update(paused);
    QTRY_VERIFY_WITH_TIMEOUT(follows("Paused Chin Tucks"), 10000);
    session->update(exercise("Neck Circles", false));
    QTRY_VERIFY_WITH_TIMEOUT(follows("Paused Neck Circles"), 10000);
    test::stopProcess(follower);
    QCOMPARE(playerProperty("Position"), QStringLiteral("variant int64 4000000"));

    for (const char* command : {"play-pause", "next", "previous", "play", "pause", "stop"})
        playerctl({command});
    QCOMPARE(commands, (QStringList{"PlayPause", "Next", "Previous", "Play", "Pause", "Pause"}));

    // An exercise that goes and the next that comes in the same turn keep the player.
    session.reset();
    session = controls->open([&](MediaCommand c) { commands << commandName(c); });
    session->update(exercise("Neck Side Stretch"));
    QTest::qWait(50);
    QVERIFY(controls->published());
    QCOMPARE(playerctl({"metadata", "title"}), QStringLiteral("Neck Side Stretch"));

    session.reset();
    QTRY_VERIFY(!controls->published());
    int exitCode = 0;
    QCOMPARE(playerctl({"--list-all"}, &exitCode), QString());
    const QString owner =
        runBusClient("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus.NameHasOwner", "string:" + MprisMediaControls::serviceName()});
    QVERIFY2(owner.endsWith("boolean false"), qPrintable(owner));
}

void TestSessionBusServices::refusedNameChangesNothing()
{
    test::PrivateSessionBus bus;
    if (!bus.start(QStringLiteral("org.mpris.MediaPlayer2")))
        QSKIP(qPrintable(bus.error()));
    const std::shared_ptr<MprisMediaControls> controls = MprisMediaControls::instance();
    std::shared_ptr<MediaSession> session = controls->open([](MediaCommand) {});
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("media controls: the bus refused the name org.mpris.MediaPlayer2.zafi"));
    session->update(exercise("Chin Tucks"));
    QVERIFY(!controls->published());
    session->update(exercise("Chin Tucks", false)); // no second try while it plays, no second line
    QVERIFY(!controls->published());
    QCOMPARE(controls->shown(), std::optional(exercise("Chin Tucks", false)));
}

void TestSessionBusServices::noBusChangesNothing()
{
    QTemporaryDir runtime; // an XDG_RUNTIME_DIR without a bus in it
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    {
        const std::shared_ptr<MprisMediaControls> controls = MprisMediaControls::instance();
        std::shared_ptr<MediaSession> session = controls->open([](MediaCommand) {});
        QTest::ignoreMessage(QtDebugMsg, "media-controls: no session bus, nothing is published");
        session->update(exercise("Chin Tucks"));
        QVERIFY(!controls->published());
        const std::shared_ptr<ScreenWake> wake = systemScreenWake();
        QTest::ignoreMessage(QtDebugMsg, "screen-wake: no session bus, nothing is published");
        ScreenWake::Hold hold = wake->hold();
        QVERIFY(wake->keepsScreenOn());
    }
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    if (!address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

// One inhibit however many holds; released when the last goes, also when it goes before the
// inhibit's answer came, and when the screen wake itself goes right after.
void TestSessionBusServices::inhibitHeldAndReleased()
{
    test::PrivateSessionBus bus;
    if (!bus.start())
        QSKIP(qPrintable(bus.error()));
    test::ScreenSaverStub saver;
    QVERIFY2(saver.start(bus.address()), qPrintable(saver.error));
    std::shared_ptr<ScreenWake> wake = systemScreenWake();
    ScreenWake::Hold a = wake->hold();
    ScreenWake::Hold b = wake->hold();
    QTRY_COMPARE(saver.counts(), (QList<int>{1, 0, 0, 1, 0}));
    a.reset();
    QTest::qWait(100);
    QCOMPARE(saver.counts(), (QList<int>{1, 0, 0, 1, 0}));
    b.reset();
    QTRY_COMPARE(saver.counts(), (QList<int>{1, 1, 0, 0, 0}));

    a = wake->hold();
    a.reset(); // before the answer
    QTRY_COMPARE(saver.counts(), (QList<int>{2, 2, 0, 0, 0}));

    a = wake->hold();
    a.reset();
    wake.reset(); // its connection closes at once
    QCOMPARE(saver.counts(), (QList<int>{3, 3, 0, 0, 0}));
}

// A process that crashes while it holds the screen on leaves no inhibit behind: it goes with
// its connection.
void TestSessionBusServices::crashedHolderLeavesNothing()
{
    test::PrivateSessionBus bus;
    if (!bus.start())
        QSKIP(qPrintable(bus.error()));
    test::ScreenSaverStub saver;
    QVERIFY2(saver.start(bus.address()), qPrintable(saver.error));
    QProcess holder;
    holder.start(qEnvironmentVariable("ZAFI_BINARY_DIR") + "/tests/platform/screen_wake_holder", QStringList());
    QVERIFY(holder.waitForStarted(5000));
    QTRY_COMPARE_WITH_TIMEOUT(saver.counts(), (QList<int>{1, 0, 0, 1, 0}), 10000);
    holder.kill();
    QVERIFY(holder.waitForFinished(5000));
    QTRY_COMPARE_WITH_TIMEOUT(saver.counts(), (QList<int>{1, 0, 1, 0, 0}), 10000);
}

// A bus without a screen saver: a debug line, and the holds work as before.
void TestSessionBusServices::noScreenSaverService()
{
    test::PrivateSessionBus bus;
    if (!bus.start())
        QSKIP(qPrintable(bus.error()));
    const std::shared_ptr<ScreenWake> wake = systemScreenWake();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("screen wake: the screen saver was not inhibited"));
    ScreenWake::Hold hold = wake->hold();
    QVERIFY(wake->keepsScreenOn());
    QTest::qWait(300);
    hold.reset();
    QVERIFY(!wake->keepsScreenOn());
}

QTEST_GUILESS_MAIN(TestSessionBusServices)
#include "test_session_bus_services.moc"
