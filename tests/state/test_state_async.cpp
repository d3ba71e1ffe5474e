// Asynchronous providers and notifiers: loading/data/error, refreshing with previous data,
// superseded builds, stale builds resuming after their element or container is gone, futures.

#include "tests/state/helpers.h"
#include "zafi_state/src/container.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <QCoroTimer>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace zafi::state;
using namespace std::chrono_literals;
using zafi::state::test::Counted;
using zafi::state::test::Gate;
using zafi::state::test::Gates;

namespace {

// Checks how a Container runs asynchronous providers and notifiers, with the test deciding when
// each build finishes. Nearly every build suspends on a gate taken from Gates, and opening that
// gate resumes the build inside the call, so the next line can check the new state without an
// event loop. Listeners turn states into text with describe(), and the collected list is compared
// with the expected sequence. A Counter serves as the dependency whose set() forces a rebuild,
// while Trace records what an outdated build meets when it resumes. Gates and traces are declared
// before the container, because builds refer to them.
class Counter : public Notifier<int> {
    int build() override { return 0; }

public:
    void set(int v) { setState(v); }
};

// What a stale build saw when it was resumed.
struct Trace {
    bool resumed = false;
    // Starts at the opposite of what the stale tests expect, so a build that never resumed cannot
    // pass by default.
    bool mountedAfterResume = true;
    bool stale = false;
    QString payload;
};

// A notifier whose build() suspends once and then uses its Ref again, to find out whether it is
// still current. The gates, trace and idSource pointers are not owned and are used unchecked, so
// the provider's factory must set them before the first build.
class SlowNotifier : public AsyncNotifier<QString> {
    QCoro::Task<QString> build() override
    {
        Ref& r = ref();
        // Watched before the suspension: the dependency is registered at once, and id keeps the
        // value this build started with, even if the source changes meanwhile.
        const int id = r.watch(*idSource);
        ++builds;
        // Each build takes a new gate, so gates[0] belongs to the first build and gates[1] to the
        // second.
        co_await gates->next();
        trace->resumed = true;
        trace->mountedAfterResume = r.mounted();
        trace->payload = payload; // members are still valid memory
        try {
            // For a current build this only repeats the watch above; for an outdated one it
            // throws.
            r.watch(*idSource);
        } catch (const StaleRefError&) {
            trace->stale = true;
            // Passed on after being noted, so that an outdated build ends with the exception and
            // not with a value.
            throw;
        }
        co_return payload + QString::number(id);
    }

public:
    Gates* gates = nullptr;
    Trace* trace = nullptr;
    const NotifierProvider<Counter>* idSource = nullptr;
    QString payload = QStringLiteral("notifier payload ");
    // Counts runs of build() on this one instance, which shows that a rebuild reuses the notifier.
    int builds = 0;

    // Changes the state in two steps around a wait. asLoading() keeps the old value, so listeners
    // see "loading v0" and then "data renamed". The name is taken by value because the coroutine
    // outlives the call; the gate is a reference and must stay alive until it is opened.
    QCoro::Task<void> rename(QString to, Gate& work)
    {
        setState(state().asLoading());
        co_await work;
        setState(AsyncValue<QString>::data(to));
    }
    // Sets data at once, even while build() is still suspended; the pending result must then not
    // overwrite it.
    void replace(QString v) { setState(AsyncValue<QString>::data(std::move(v))); }
};

// Writes a state as one word, then the value if there is one, then the error message in brackets.
// Loading is tested first, so a retry after a failure reads "loading 1 [boom]": the word alone
// does not tell that an error is still held.
template <class T>
QString describe(const AsyncValue<T>& v)
{
    QString s = v.isLoading() ? "loading" : v.hasError() ? "error" : "data";
    // Independent of the word before it: "loading" is a first load, "loading 10" a refresh that
    // still shows the old value.
    if (v.hasValue())
        s += " " + QVariant::fromValue(v.value()).toString();
    if (v.hasError())
        s += " [" + v.errorMessage() + "]";
    return s;
}

// An async notifier per id that still knows its argument after suspending.
class Profile : public FamilyAsyncNotifier<QString, QString> {
    QCoro::Task<QString> build() override
    {
        co_await gates->next();
        co_return "profile of " + arg();
    }

public:
    // Not owned; the factory sets it before build() runs.
    Gates* gates = nullptr;
};

} // namespace

class StateAsyncTest : public QObject {
    Q_OBJECT

private slots:
    void qcoroDetachesADroppedTask();
    void loadingThenData();
    void refreshKeepsPreviousData();
    void errorKeepsPreviousDataAndRetrySucceeds();
    void supersededResultIsDropped_data();
    void supersededResultIsDropped();
    void lazilyInvalidatedBuildIsDroppedToo();
    void staleBuildResumesSafely_data();
    void staleBuildResumesSafely();
    void containerDestroyedDuringTimerWait();
    void synchronousBuildSkipsLoading();
    void watchFutureAwaitsData();
    void watchFutureOfDisposedWatcherEnds_data();
    void watchFutureOfDisposedWatcherEnds();
    void asyncNotifierOperationsAndRebuilds();
    void setStateDropsPendingBuildResult();
    void guardCapturesErrors();
    void asyncNotifierFamily();
};

void StateAsyncTest::qcoroDetachesADroppedTask()
{
    // What the container relies on: a QCoro 0.8 Task destroyed while its coroutine is suspended
    // does not cancel it; the coroutine runs on when resumed and frees its frame at the end.
    Gate gate;
    bool finished = false;
    // The coroutine reaches its captures through this lambda object, so body must live until the
    // gate has been opened. That is why only the task sits in the inner block.
    auto body = [&]() -> QCoro::Task<int> {
        Counted local(1);
        co_await gate;
        finished = true;
        co_return local.v;
    };
    {
        // The task dies at the end of this block while the coroutine waits at the gate. Had the
        // frame gone with it, local would be destroyed and the live count below would be 0.
        auto task = body();
    }
    QCOMPARE(Counted::live, 1); // frame still alive
    QVERIFY(!finished);
    gate.open();
    QVERIFY(finished);
    QCOMPARE(Counted::live, 0);
}

void StateAsyncTest::loadingThenData()
{
    Gates gates;
    const auto p = AsyncProvider<int>::autoDispose("p", [&](Ref&) -> QCoro::Task<int> {
        co_await gates.next();
        co_return 42;
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(
        p, [&](const AsyncValue<int>& prev, const AsyncValue<int>& next) { seen << describe(prev) + " -> " + describe(next); });
    QVERIFY(c.read(p).isLoading());
    QVERIFY(!c.read(p).hasValue());
    QCOMPARE(c.read(p).status(), AsyncStatus::Loading);
    // Without data there is nothing to return, so value() throws; callers have to ask hasValue()
    // first.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.read(p).value());
    gates[0].open();
    QCOMPARE(seen, QStringList{"loading -> data 42"});
    QCOMPARE(c.read(p).value(), 42);
    // One gate means one build: the repeated reads above did not start another.
    QCOMPARE(gates.size(), 1u);
}

void StateAsyncTest::refreshKeepsPreviousData()
{
    Gates gates;
    int n = 0;
    const auto p = AsyncProvider<int>::keepAlive("p", [&](Ref&) -> QCoro::Task<int> {
        // Taken before the suspension, so each build keeps its own number: the first yields 10,
        // the second 20.
        const int mine = ++n;
        co_await gates.next();
        co_return mine * 10;
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(p, [&](const AsyncValue<int>& v) { seen << describe(v); });
    gates[0].open();
    c.invalidate(p);
    // A copy of the state, so opening the next gate does not change what is checked here.
    const auto refreshing = c.read(p);
    QVERIFY(refreshing.isLoading() && refreshing.isRefreshing());
    // status() names what the value holds and not that a build is running: it stays Data during a
    // refresh, although isLoading() is true.
    QCOMPARE(refreshing.status(), AsyncStatus::Data);
    QCOMPARE(*refreshing.valuePtr(), 10);
    gates[1].open();
    QCOMPARE(seen, QStringList({"data 10", "loading 10", "data 20"}));
    QVERIFY(!c.read(p).isRefreshing());
}

void StateAsyncTest::errorKeepsPreviousDataAndRetrySucceeds()
{
    Gates gates;
    const auto p = AsyncProvider<int>::keepAlive("p", [&](Ref&) -> QCoro::Task<int> {
        // The reference stays valid when later builds add gates, because Gates keeps them in a
        // deque and only appends.
        Gate& g = gates.next();
        co_await g;
        co_return static_cast<int>(gates.size());
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(p, [&](const AsyncValue<int>& v) { seen << describe(v); });
    gates[0].open();
    c.invalidate(p);
    // Resumes the second build with an exception thrown from its co_await, so it never reaches its
    // co_return.
    gates[1].fail(std::make_exception_ptr(std::runtime_error("boom")));
    const auto failed = c.read(p);
    QVERIFY(failed.hasError() && !failed.isLoading() && failed.hasValue());
    QCOMPARE(failed.status(), AsyncStatus::Error);
    // Still the first build's result: a failure adds the error and leaves the earlier value in
    // place.
    QCOMPARE(failed.value(), 1);
    QCOMPARE(failed.errorMessage(), QString("boom"));
    c.invalidate(p); // retry
    // The retry keeps the old error as well as the old value until its own result arrives.
    QVERIFY(c.read(p).isRefreshing() && c.read(p).hasError());
    QCOMPARE(c.read(p).status(), AsyncStatus::Error);
    gates[2].open();
    // The result is the number of gates at the time of resuming. The failed build used the second
    // gate, so the values go from 1 straight to 3.
    QCOMPARE(seen, QStringList({"data 1", "loading 1", "error 1 [boom]", "loading 1 [boom]", "data 3"}));
}

void StateAsyncTest::supersededResultIsDropped_data()
{
    QTest::addColumn<bool>("byDependency");
    QTest::addColumn<bool>("oldFinishesFirst");
    QTest::newRow("invalidated, old result arrives first") << false << true;
    QTest::newRow("invalidated, old result arrives last") << false << false;
    QTest::newRow("dependency changed, old result first") << true << true;
    QTest::newRow("dependency changed, old result last") << true << false;
}

void StateAsyncTest::supersededResultIsDropped()
{
    QFETCH(bool, byDependency);
    QFETCH(bool, oldFinishesFirst);
    Gates gates;
    const auto id = NotifierProvider<Counter>::keepAlive("id");
    const auto p = AsyncProvider<QString>::autoDispose("p", [&](Ref& r) -> QCoro::Task<QString> {
        // Read before the suspension, so after a dependency change the old build would still
        // deliver "result of 0", which makes a wrongly accepted result visible.
        const int mine = r.watch(id);
        co_await gates.next();
        co_return QString("result of %1").arg(mine);
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(p, [&](const AsyncValue<QString>& v) { seen << describe(v); });
    if (byDependency)
        c.notifier(id).set(1);
    else
        c.invalidate(p);
    // Both ways start the second build at once, because p has a listener.
    QCOMPARE(gates.size(), 2u);
    QVERIFY(seen.isEmpty()); // still loading: no change
    // With oldFinishesFirst the order is gate 0, then gate 1; otherwise the current build finishes
    // first and the old one comes late.
    gates[oldFinishesFirst ? 0 : 1].open();
    gates[oldFinishesFirst ? 1 : 0].open();
    const QString expected = byDependency ? "result of 1" : "result of 0";
    QCOMPARE(c.read(p).value(), expected);
    // Exactly one entry: the old result reached no listener, neither before nor after the current
    // one.
    QCOMPARE(seen, QStringList{"data " + expected});
}

void StateAsyncTest::lazilyInvalidatedBuildIsDroppedToo()
{
    Gates gates;
    const auto p = AsyncProvider<int>::keepAlive("p", [&](Ref&) -> QCoro::Task<int> {
        co_await gates.next();
        co_return static_cast<int>(gates.size());
    });
    Container c;
    QVERIFY(c.read(p).isLoading());
    c.invalidate(p); // nobody observes it: rebuilt on its next use
    // Only one gate exists so far, since the rebuild waits for the next read. The first build
    // finishes here with 1, and that value has to be dropped.
    gates[0].open();
    const auto v = c.read(p);
    QVERIFY(v.isLoading());
    QVERIFY2(!v.hasValue(), "the invalidated build's result must not show up as previous data");
    // This gate was created by the read above; asking for it any earlier would throw from at().
    gates[1].open();
    QCOMPARE(c.read(p).value(), 2);
}

void StateAsyncTest::staleBuildResumesSafely_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("event");
    // Three kinds times three events give nine rows, each a build that has become outdated in a
    // different way.
    for (const char* kind : {"provider", "family", "notifier"})
        for (const char* event : {"rebuilt", "disposed", "container destroyed"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(kind, event))) << QString(kind) << QString(event);
}

void StateAsyncTest::staleBuildResumesSafely()
{
    QFETCH(QString, kind);
    QFETCH(QString, event);
    Gates gates;
    Trace trace;
    const auto id = NotifierProvider<Counter>::keepAlive("id");
    // Captures make the lambdas non-trivial objects that must stay alive across the suspension.
    const QString captured = QStringLiteral("captured text ");
    // The copy of captured lives in the lambda object and not in the coroutine frame. Reading it
    // after the gate therefore works only if the lambda is kept alive as long as the suspended
    // build.
    const auto plain = AsyncProvider<QString>::autoDispose("plain", [&, captured](Ref& r) -> QCoro::Task<QString> {
        r.watch(id);
        co_await gates.next();
        trace.resumed = true;
        trace.mountedAfterResume = r.mounted();
        trace.payload = captured;
        try {
            r.watch(id);
        } catch (const StaleRefError&) {
            trace.stale = true;
            throw;
        }
        co_return captured;
    });
    const auto family =
        AsyncProvider<QString>::autoDisposeFamily<QString>("family", [&](Ref& r, const QString& arg) -> QCoro::Task<QString> {
            r.watch(id);
            co_await gates.next();
            trace.resumed = true;
            trace.mountedAfterResume = r.mounted();
            // arg is a reference parameter, so the frame holds no copy of the string; something
            // else must keep it alive across the wait.
            trace.payload = arg; // the argument is still valid memory
            try {
                // A different call from the other two kinds, to show that registering a callback
                // on an outdated Ref throws just as watching does.
                r.onDispose([] {});
            } catch (const StaleRefError&) {
                trace.stale = true;
                throw;
            }
            co_return arg;
        });
    const auto notifier = AsyncNotifierProvider<SlowNotifier>::autoDispose("notifier", [&] {
        auto n = std::make_unique<SlowNotifier>();
        n->gates = &gates;
        n->trace = &trace;
        n->idSource = &id;
        return n;
    });
    const QString arg = QStringLiteral("family argument long enough to live on the heap");
    auto c = std::make_unique<Container>();
    // All three branches return the same type, so the rest of the test need not know which kind it
    // is running.
    auto listen = [&] {
        if (kind == "provider")
            return c->listen(plain, [] {});
        if (kind == "family")
            return c->listen(family(arg), [] {});
        return c->listen(notifier, [] {});
    };
    Subscription sub = listen();
    QCOMPARE(gates.size(), 1u);
    if (event == "rebuilt") {
        // The change rebuilds at once because of the listener, which leaves the first build
        // outdated while its element lives on.
        c->notifier(id).set(1);
        QCOMPARE(gates.size(), 2u);
    } else if (event == "disposed") {
        sub.close();
        // Carries out the pending disposal now, so that the element count can be checked on the
        // next line.
        c->flush();
        QCOMPARE(c->elementCount(), 1u); // only id
    } else {
        // sub is still open here and is destroyed only at the end of the test, so a Subscription
        // has to cope with outliving its container.
        c.reset();
    }
    // Resumes the first build, which is outdated after each of the three events.
    gates[0].open();
    QVERIFY(trace.resumed);
    // This holds in the "rebuilt" rows too, where the element still exists: mounted() speaks for
    // the one build its Ref was given to, not for the element.
    QVERIFY(!trace.mountedAfterResume);
    QVERIFY(trace.stale);
    const QString expectedPayload = kind == "provider" ? captured : kind == "family" ? arg : "notifier payload ";
    QCOMPARE(trace.payload, expectedPayload);
    if (event == "rebuilt") { // the current build is unaffected
        // Has to come after the trace checks, because the second build writes to the same trace
        // when it resumes.
        gates[1].open();
        const bool hasValue = kind == "provider" ? c->read(plain).hasValue()
                              : kind == "family" ? c->read(family(arg)).hasValue()
                                                 : c->read(notifier).hasValue();
        QVERIFY(hasValue);
    }
}

void StateAsyncTest::containerDestroyedDuringTimerWait()
{
    bool resumed = false, stale = false;
    const auto other = Provider<int>::keepAlive("other", [](Ref&) { return 1; });
    const auto p = AsyncProvider<int>::keepAlive("p", [&](Ref& r) -> QCoro::Task<int> {
        // Resumes from the event loop, by which time the block below has destroyed the container.
        // The providers are declared outside that block and are still there.
        co_await QCoro::sleepFor(5ms);
        resumed = true;
        try {
            co_return r.read(other);
        } catch (const StaleRefError&) {
            stale = true;
            throw;
        }
    });
    {
        Container c;
        // This read is what starts the build and its timer.
        QVERIFY(c.read(p).isLoading());
    }
    QTRY_VERIFY_WITH_TIMEOUT(resumed, 2000);
    // Needs no wait of its own: stale is set in the same resumption as resumed.
    QVERIFY(stale);
}

void StateAsyncTest::synchronousBuildSkipsLoading()
{
    const auto ready = AsyncProvider<int>::autoDispose("ready", [](Ref&) -> QCoro::Task<int> { co_return 7; });
    const auto failing = AsyncProvider<int>::autoDispose("failing", [](Ref&) -> QCoro::Task<int> {
        // Thrown before any suspension, yet it shows up as an error state and does not escape from
        // read().
        throw std::runtime_error("at once");
        co_return 0;
    });
    Container c;
    // A build that never suspends is finished within the read, so the first state seen is already
    // data.
    QCOMPARE(c.read(ready), AsyncValue<int>::data(7));
    const auto f = c.read(failing);
    QVERIFY(f.hasError() && !f.isLoading());
    QCOMPARE(f.errorMessage(), QString("at once"));
}

void StateAsyncTest::watchFutureAwaitsData()
{
    Gates gates;
    const auto source = AsyncProvider<int>::keepAlive("source", [&](Ref&) -> QCoro::Task<int> {
        Gate& g = gates.next();
        co_await g;
        co_return static_cast<int>(gates.size()) * 100;
    });
    int sinkBuilds = 0;
    const auto sink = AsyncProvider<int>::autoDispose("sink", [&](Ref& r) -> QCoro::Task<int> {
        ++sinkBuilds;
        // Suspends until the source has data, then adds one: the first source build gives 100, so
        // the sink gives 101.
        co_return co_await r.watchFuture(source) + 1;
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(sink, [&](const AsyncValue<int>& v) { seen << describe(v); });
    gates[0].open();
    QCOMPARE(c.read(sink).value(), 101);
    QCOMPARE(sinkBuilds, 1); // resumed, not rebuilt, when the data came
    c.invalidate(source); // the future starts again: the sink follows
    QCOMPARE(sinkBuilds, 2);
    gates[1].fail(std::make_exception_ptr(std::runtime_error("source failed")));
    // The source's exception comes out of the co_await in the sink's build and so becomes the
    // sink's own error.
    QCOMPARE(c.read(sink).errorMessage(), QString("source failed"));
    c.invalidate(source);
    gates[2].open();
    // The source multiplies the number of gates, 3 by now, by 100, so the last value is 301. The
    // sink keeps its old 101 through both refreshes and the failure.
    QCOMPARE(seen,
             QStringList({"data 101", "loading 101", "error 101 [source failed]", "loading 101 [source failed]", "data 301"}));
}

void StateAsyncTest::watchFutureOfDisposedWatcherEnds()
{
    Gates gates;
    const auto source = AsyncProvider<int>::keepAlive("source", [&](Ref&) -> QCoro::Task<int> {
        co_await gates.next();
        co_return 1;
    });
    bool ended = false;
    const auto sink = AsyncProvider<int>::autoDispose("sink", [&](Ref& r) -> QCoro::Task<int> {
        try {
            co_return co_await r.watchFuture(source);
        } catch (const StaleRefError&) {
            ended = true;
            throw;
        }
    });
    QFETCH(bool, destroyContainer);
    {
        Container c;
        auto sub = c.listen(sink, [] {});
        // In the other row nothing is closed by hand: leaving the block destroys first the
        // subscription and then the container, and that has to end the wait.
        if (!destroyContainer) {
            sub.close();
            c.flush(); // the sink goes; its wait ends at once, long before the source finishes
            QVERIFY(ended);
            // The source is kept alive without a watcher, so its build is still waiting at gate 0.
            QVERIFY(c.exists(source));
        }
    }
    QVERIFY(ended);
    gates[0].open(); // the source's own build, dropped
}

void StateAsyncTest::watchFutureOfDisposedWatcherEnds_data()
{
    QTest::addColumn<bool>("destroyContainer");
    QTest::newRow("watcher disposed") << false;
    QTest::newRow("container destroyed") << true;
}

void StateAsyncTest::asyncNotifierOperationsAndRebuilds()
{
    Gates gates;
    Trace trace;
    const auto id = NotifierProvider<Counter>::keepAlive("id");
    const auto np = AsyncNotifierProvider<SlowNotifier>::keepAlive("np", [&] {
        auto n = std::make_unique<SlowNotifier>();
        n->gates = &gates;
        n->trace = &trace;
        n->idSource = &id;
        n->payload = "v";
        return n;
    });
    Container c;
    QStringList seen;
    auto sub = c.listen(np, [&](const AsyncValue<QString>& v) { seen << describe(v); });
    // Held across the rebuild below, which is valid only because the container keeps the same
    // notifier instance; this is compared further down.
    SlowNotifier& n = c.notifier(np);
    gates[0].open();
    Gate work;
    // The returned task is dropped while suspended. The coroutine runs on regardless and finishes
    // inside work.open(), as the first test shows for plain tasks.
    n.rename("renamed", work);
    work.open();
    c.notifier(id).set(3); // reruns build() on the same instance
    QCOMPARE(&c.notifier(np), &n);
    QCOMPARE(n.builds, 2);
    gates[1].open();
    // The rebuild starts from the renamed value, hence "loading renamed". Its result then replaces
    // the rename: payload "v" plus id 3 gives "v3".
    QCOMPARE(seen, QStringList({"data v0", "loading v0", "data renamed", "loading renamed", "data v3"}));
}

void StateAsyncTest::setStateDropsPendingBuildResult()
{
    Gates gates;
    Trace trace;
    const auto id = NotifierProvider<Counter>::keepAlive("id");
    const auto np = AsyncNotifierProvider<SlowNotifier>::autoDispose("np", [&] {
        auto n = std::make_unique<SlowNotifier>();
        n->gates = &gates;
        n->trace = &trace;
        n->idSource = &id;
        return n;
    });
    Container c;
    auto sub = c.listen(np, [] {});
    // Sets the state while the first build is still waiting at gate 0.
    c.notifier(np).replace("set by hand");
    gates[0].open();
    QCOMPARE(c.read(np).value(), QString("set by hand"));
    QVERIFY(!trace.stale); // the build itself was still current: only its result was ignored
    c.notifier(id).set(1); // its dependencies were kept
    gates[1].open();
    // Only the build that was pending during replace() lost its result; the rebuild started
    // afterwards counts again and delivers the payload with id 1.
    QCOMPARE(c.read(np).value(), QString("notifier payload 1"));
}

void StateAsyncTest::guardCapturesErrors()
{
    // guard() takes a function that returns a task and gives back a task for an AsyncValue, so
    // success and failure arrive in the same form.
    auto ok = AsyncValue<int>::guard([]() -> QCoro::Task<int> { co_return 5; });
    auto bad = AsyncValue<int>::guard([]() -> QCoro::Task<int> {
        throw std::invalid_argument("bad input");
        co_return 0;
    });
    QCOMPARE(QCoro::waitFor(ok), AsyncValue<int>::data(5));
    // waitFor does not throw here: the exception has already been turned into an error state.
    QCOMPARE(QCoro::waitFor(bad).errorMessage(), QString("bad input"));
}

void StateAsyncTest::asyncNotifierFamily()
{
    Gates gates;
    // The factory runs for each argument's notifier, and both share the same gates.
    const auto profiles = AsyncNotifierProvider<Profile>::autoDisposeFamily("profiles", [&] {
        auto p = std::make_unique<Profile>();
        p->gates = &gates;
        return p;
    });
    Container c;
    auto a = c.listen(profiles(QString(40, 'a')), [] {});
    auto b = c.listen(profiles("b"), [] {});
    // Gates follow the order of listening, 0 for the long name and 1 for "b". Opening them in
    // reverse would expose results that reach the wrong member of the family.
    gates[1].open();
    gates[0].open();
    // Calling profiles("b") again leads to the same element, because the argument is equal. A new
    // one would still be loading, and value() would throw.
    QCOMPARE(c.read(profiles("b")).value(), QString("profile of b"));
    QCOMPARE(c.read(profiles(QString(40, 'a'))).value(), "profile of " + QString(40, 'a'));
}

QTEST_GUILESS_MAIN(StateAsyncTest)
#include "test_state_async.moc"
