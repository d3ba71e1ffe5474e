// The count-down: its rules on a fake clock (one table), the screen-wake holds, and one run on
// the device's clock with a blocked event loop in the middle.
#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "tests/support/fake_clock.h"
#include "zafi_platform/src/system/screen_wake.h"
#include "zafi_platform/src/time/count_down_timer.h"

#include <memory>

using namespace std::chrono_literals;
using zafi::Clock;
using zafi::CountDownTimer;
using zafi::test::FakeClock;

namespace {

// What a count-down did, each entry "value@ms" or "end@ms", ms since the script started.
struct Recorder {
    // Declared before origin, which is initialised from it. The timer under test gets this same
    // pointer, so the script and the timer see one time.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Clock::Time origin = clock->now();
    QStringList events;
    [[nodiscard]] qint64 at() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock->now() - origin).count();
    }
};

// Runs a script of steps separated by blanks: "start", "stop", "reset", "+MS" (advance the
// clock, firing what falls due), "stall:MS" (move the clock without firing anything).
void run(CountDownTimer& timer, Recorder& rec, const QString& script)
{
    // Steps take effect strictly in order and time moves only in "+MS" and "stall:MS". A "+0"
    // moves nothing but still fires what is already due, which is how a script sees the report
    // scheduled by a start.
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step == "start")
            timer.start();
        else if (step == "stop")
            timer.stop();
        else if (step == "reset")
            timer.reset();
        else if (step.startsWith('+'))
            rec.clock->advance(std::chrono::milliseconds(step.mid(1).toLongLong()));
        else if (step.startsWith("stall:"))
            rec.clock->stall(std::chrono::milliseconds(step.mid(6).toLongLong()));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Records each call the base class makes to the platform hook, so a test can tell a real on/off
// switch from a hold that merely joins or leaves others.
class CountingWake : public zafi::ScreenWake {
public:
    QList<bool> applied;

protected:
    void apply(bool keepOn) override { applied << keepOn; }
};

} // namespace

// Each test builds its own timer or wake, so no state passes between them through this class.
class TestCountDown : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void streamEmitsOnlyChangesWhileResetAlwaysCalls();
    void actionsMayDestroyTheTimer();
    void disposedTimerDoesNothing();
    void screenWakeHolds();
    void deviceClockEndsOnTimeAfterAStall();
};

// Every row follows one rule: while running, the value is the time left rounded up to whole
// seconds, minus one. With 3000 ms left that is 2, with 2000 ms left 1, and for the whole last
// second 0. Time stamps count all clock time, pauses included, while the end depends only on time
// spent running.
void TestCountDown::rules_data()
{
    QTest::addColumn<int>("presetMs");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events"); // second-action calls and end calls, in order
    QTest::addColumn<bool>("running"); // at the end of the script
    QTest::addColumn<int>("seconds"); // the stream's value at the end of the script
    QTest::addColumn<int>("wakes"); // timer callbacks: at most one per change and one for the end

    QTest::newRow("before any start: preset, nothing told") << 3000 << "+5000"
                                                            << "" << false << 3 << 0;
    // The start itself tells nothing; the report comes from a callback due at once, hence the "+0"
    // and the single wake.
    QTest::newRow("first report is D-1 right after the start") << 3000 << "start +0"
                                                               << "2@0" << true << 2 << 1;
    QTest::newRow("whole run: 0 for the last second, end at the preset") << 3000 << "start +3000"
                                                                         << "2@0 1@1000 0@2000 end@3000" << false << 0 << 4;
    QTest::newRow("nothing between the boundaries") << 3000 << "start +999"
                                                    << "2@0" << true << 2 << 1;
    // 1500 ms are used up before the pause, so the restart at 6500 has 1500 ms left: 0 at 7000,
    // end at 8000. The restart costs a wake that finds the value still 1, so there are five wakes
    // for four events.
    QTest::newRow("stop keeps the time run, start goes on from it") << 3000 << "start +1500 stop +5000 start +1500"
                                                                    << "2@0 1@1000 0@7000 end@8000" << false << 0 << 5;
    // Three runs of 1000 ms leave 2000 of 5000, hence the final 1. Counting a pause, or only the
    // latest run, would give another value.
    QTest::newRow("every pause keeps the time of all the runs before it, and only that")
        << 5000 << "start +1000 stop +3000 start +1000 stop +3000 start +1000 stop +3000"
        << "4@0 3@1000 2@5000 1@9000" << false << 1 << 6;
    QTest::newRow("start while running does nothing") << 3000 << "start +500 start +500 start +2000"
                                                      << "2@0 1@1000 0@2000 end@3000" << false << 0 << 4;
    QTest::newRow("reset republishes the preset and never ends") << 3000 << "start +1500 reset +5000"
                                                                 << "2@0 1@1000 3@1500" << false << 3 << 2;
    // The call is made inside reset() itself: no timer callback fires, and it happens although the
    // value was 3 already.
    QTest::newRow("reset before any start still tells the preset once") << 3000 << "reset"
                                                                        << "3@0" << false << 3 << 0;
    QTest::newRow("start after reset counts the whole preset again")
        << 2000 << "start +1500 reset start +2000"
        << "1@0 0@1000 2@1500 1@1500 0@2500 end@3500" << false << 0 << 5;
    // No time is left after the first end, so each further start needs one wake and reports just
    // the end, without a second 0.
    QTest::newRow("start after the end ends again at once") << 2000 << "start +2000 start +0 start +0"
                                                            << "1@0 0@1000 end@2000 end@2000 end@2000" << false << 0 << 5;
    // The odd half second comes first, so changes fall at 500 and 1500 and the last second stays
    // whole. The wake at 0 finds 2, which is already the value, and tells nothing: four wakes,
    // three events.
    QTest::newRow("preset that is not whole seconds") << 2500 << "start +2500"
                                                      << "1@500 0@1500 end@2500" << false << 0 << 4;
    QTest::newRow("a 700 ms stall does not stretch it") << 2000 << "start +300 stall:700 +1000"
                                                        << "1@0 0@1000 end@2000" << false << 0 << 3;
    QTest::newRow("a stall past a boundary tells the change late, ends on time") << 2000 << "start +300 stall:900 +800"
                                                                                 << "1@0 0@1200 end@2000" << false << 0 << 3;
    // The callback due at 0 runs only at 3500, with 1500 ms left, and reports 1; the values 4, 3
    // and 2 are skipped, not replayed. The next boundary is reckoned from the time left, so 0
    // still comes at 4000.
    QTest::newRow("a long stall tells only the value of the moment") << 5000 << "start stall:3500 +1500"
                                                                     << "1@3500 0@4000 end@5000" << false << 0 << 3;
    // One late wake delivers both the 0 and the end, in that order, so a listener sees 0 before
    // the end even then.
    QTest::newRow("a stall past the end ends when the loop runs again") << 2000 << "start +100 stall:5000 +0"
                                                                        << "1@0 0@5100 end@5100" << false << 0 << 2;
    // With 1400 ms left the value is 1, and stop() reports it directly; the only wake is the one
    // at the start.
    QTest::newRow("stop after a stall tells the missed change") << 3000 << "start +100 stall:1500 stop"
                                                                << "2@0 1@1600" << false << 1 << 1;
    QTest::newRow("zero preset ends on the first turn") << 0 << "start +0"
                                                        << "end@0" << false << 0 << 1;
}

void TestCountDown::rules()
{
    QFETCH(int, presetMs);
    QFETCH(QString, script);
    QFETCH(QString, events);
    QFETCH(bool, running);
    QFETCH(int, seconds);
    QFETCH(int, wakes);

    Recorder rec;
    CountDownTimer timer(
        rec.clock, std::chrono::milliseconds(presetMs), [&] { rec.events << QStringLiteral("end@%1").arg(rec.at()); },
        [&](int s) { rec.events << QStringLiteral("%1@%2").arg(s).arg(rec.at()); });
    // Before any start the value is the preset in whole seconds, rounded down: 2500 ms gives 2.
    QCOMPARE(timer.seconds(), presetMs / 1000);
    run(timer, rec, script);
    QCOMPARE(rec.events.join(' '), events);
    QCOMPARE(timer.isRunning(), running);
    QCOMPARE(timer.seconds(), seconds);
    // Guards against polling: a timer that ticked more often could produce the same events but
    // would fire more callbacks.
    QCOMPARE(rec.clock->fired(), wakes);
    // Holds even when the clock has run past the end, as in the row that reaches 5100 ms on a 2000
    // ms preset.
    QVERIFY(timer.remaining() >= 0ns);
}

void TestCountDown::streamEmitsOnlyChangesWhileResetAlwaysCalls()
{
    Recorder rec;
    QList<int> calls;
    CountDownTimer timer(rec.clock, 2000ms, {}, [&](int s) { calls << s; });
    QSignalSpy stream(&timer, &CountDownTimer::secondsChanged);
    QSignalSpy running(&timer, &CountDownTimer::runningChanged);
    timer.reset(); // nothing changed: the action hears it, the stream does not
    QCOMPARE(calls, QList<int>({2}));
    QCOMPARE(stream.count(), 0);
    timer.start();
    // Fires the callbacks at 0 and at 1000, giving 1 and then 0; the end at 2000 is not reached.
    rec.clock->advance(1000ms);
    QCOMPARE(calls, QList<int>({2, 1, 0}));
    QCOMPARE(stream.count(), 2);
    QCOMPARE(stream.last().at(0).toInt(), 0);
    timer.reset();
    // This reset moves the value from 0 back to 2, so here the stream emits as well.
    QCOMPARE(stream.count(), 3);
    QCOMPARE(timer.seconds(), 2);
    QCOMPARE(running.count(), 2); // started, then stopped by the reset
    QVERIFY(!running.last().at(0).toBool());
}

void TestCountDown::actionsMayDestroyTheTimer()
{
    Recorder rec;
    bool ended = false;
    auto* timer = new CountDownTimer(rec.clock, 1000ms, [&] { ended = true; });
    // Deletes the sender from inside its own signal, so the timer must not touch its members after
    // emitting. The end action has to run too, which the flag shows.
    QObject::connect(timer, &CountDownTimer::ended, timer, [&] { delete timer; });
    timer->start();
    rec.clock->advance(1000ms);
    QVERIFY(ended);
    // A callback left in the clock would later fire into a deleted object.
    QCOMPARE(rec.clock->pendingTimers(), 0);

    int calls = 0;
    // Declared ahead of the construction because the action captures the variable by reference and
    // deletes through it.
    CountDownTimer* second = nullptr;
    second = new CountDownTimer(rec.clock, 3000ms, {}, [&](int) {
        ++calls;
        delete second;
    });
    second->start();
    rec.clock->advance(3000ms); // no further wake-up once it is gone
    // The first report, 2 at 0 ms, deletes the timer; had it lived, 1 and 0 would have followed
    // within the same advance.
    QCOMPARE(calls, 1);
    QCOMPARE(rec.clock->pendingTimers(), 0);
}

void TestCountDown::disposedTimerDoesNothing()
{
    Recorder rec;
    int calls = 0;
    CountDownTimer timer(
        rec.clock, 2000ms, [&] { ++calls; }, [&](int) { ++calls; });
    timer.start();
    // Comes while the first report is still pending, so disposing has to cancel that as well as
    // refuse the later start() and reset(), which would otherwise call the second action.
    timer.dispose();
    timer.start();
    timer.reset();
    rec.clock->advance(5000ms);
    QCOMPARE(calls, 0);
    QVERIFY(!timer.isRunning());
    QVERIFY(timer.isDisposed());
}

void TestCountDown::screenWakeHolds()
{
    auto wake = std::make_shared<CountingWake>();
    zafi::ScreenWake::Hold a = wake->hold();
    zafi::ScreenWake::Hold b = wake->hold();
    QVERIFY(wake->keepsScreenOn());
    a.reset();
    // Two holds switched the screen on once, and releasing one of them changes nothing; only the
    // last release switches it off.
    QCOMPARE(wake->applied, QList<bool>({true}));
    b.reset();
    QCOMPARE(wake->applied, QList<bool>({true, false}));
    QVERIFY(!wake->keepsScreenOn());
    // A hold outliving everyone else's reference still lets go.
    zafi::ScreenWake::Hold c = wake->hold();
    // Watches the object without keeping it alive, so the checks below show that the hold alone
    // owns it after wake.reset() and that releasing the hold destroys it.
    std::weak_ptr<CountingWake> weak = wake;
    wake.reset();
    QVERIFY(!weak.expired());
    c.reset();
    QVERIFY(weak.expired());
}

// The device's clock: the end comes on time, never early, although the loop is blocked for
// 700 ms in the middle, and the timer woke only for the changes.
void TestCountDown::deviceClockEndsOnTimeAfterAStall()
{
    const auto clock = zafi::SystemClock::instance();
    QList<int> values;
    // Stays at the default value if the end action never runs, which is checked after the loop.
    Clock::Time endedAt{};
    QEventLoop loop; // not QTRY_*: its waits sleep in steps and would make every timer late
    CountDownTimer timer(
        clock, 2000ms,
        [&] {
            endedAt = clock->now();
            loop.quit();
        },
        [&](int s) { values << s; });
    // Blocks this thread from about 300 to 1000 ms, so no callback can run until around the
    // boundary where 1 turns into 0.
    QTimer::singleShot(300, [] { QThread::msleep(700); });
    // A way out for a count-down that never ends; without it the loop would hang.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // Taken before start(), so it cannot be later than the real start; read afterwards, it could
    // make a punctual end look early.
    const Clock::Time startedAt = clock->now();
    timer.start();
    loop.exec();
    QVERIFY2(endedAt != Clock::Time(), "never ended");
    const auto error = std::chrono::duration_cast<std::chrono::microseconds>(endedAt - (startedAt + 2000ms));
    qInfo("end error: %lld us", qlonglong(error.count()));
    QVERIFY2(error >= 0us, "ended early");
    // Generous: the machines this runs on are shared and busy.
    QVERIFY2(error < 100ms, qPrintable(QStringLiteral("ended %1 us late").arg(error.count())));
    QCOMPARE(values, QList<int>({1, 0}));
}

// Supplies a QCoreApplication without any GUI, which the event loop of the device clock test
// needs.
QTEST_GUILESS_MAIN(TestCountDown)
#include "test_count_down.moc"
