// Lifetimes: discard-when-unwatched, disposal order, container teardown, overrides, child
// containers, re-entrant callbacks and leak cycles.

#include "tests/state/helpers.h"
#include "zafi_state/src/core.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace zafi::state;
using zafi::state::test::Counted;

namespace {

class Counter : public Notifier<int> {
    int build() override { return 0; }

public:
    void set(int v) { setState(v); }
};

// Logs its disposal steps into a shared log.
QStringList* gLog = nullptr;

// Records the order of its own end: two callbacks registered by build(), then the destructor. It
// logs through gLog because a notifier has no access to the test object's members.
class Logged : public Notifier<int> {
    int build() override
    {
        ref().onDispose([] { *gLog << "logged: first callback"; });
        ref().onDispose([] { *gLog << "logged: second callback"; });
        return 1;
    }

public:
    ~Logged() override { *gLog << "logged: destroyed"; }
};

// build() may be overridden although it is private in Counter. set() is inherited, so after set(5)
// the fake holds 5 like the real one.
class FakeCounter : public Counter {
    int build() override { return 99; }
};

} // namespace

class StateLifecycleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row, so the log starts empty
    // and gLog points at a live list before a Logged is created.
    void init()
    {
        gLog = &log_;
        log_.clear();
    }
    void autoDisposeWaitsForTheNextTurn();
    void keepAliveOutlivesItsListeners();
    void disposalRunsCallbacksThenValueThenDependencies();
    void rebuildRunsPreviousCallbacksFirst();
    void teardownDisposesDependentsFirst();
    void subscriptionOutlivesContainer();
    void lifeGuardEndsWhenTeardownStarts();
    void overrides_data();
    void overrides();
    void familyOverrides();
    void childContainerOwnsOnlyItsOverrides();
    void childOutlivingParentIsEmptied();
    void listenerChangingStateIsServedInOrder();
    void listenersUnsubscribingAndSubscribingDuringDelivery();
    void buildChangingOtherStateSettlesBeforeReturn();
    void onDisposeMayUseTheContainer();
    void listenerExceptionReachesTheCaller();
    void thousandsOfWatchCyclesLeaveNothingBehind();

private:
    QStringList log_;
};

void StateLifecycleTest::autoDisposeWaitsForTheNextTurn()
{
    int builds = 0;
    // Returns the build number, so the value itself tells whether an element was reused (1) or
    // created anew (2).
    const auto page = Provider<int>::autoDispose("page", [&](Ref&) { return ++builds; });
    Container c;
    QCOMPARE(c.read(page), 1);
    auto sub = c.listen(page, [] {}); // read then listen in one turn: the same element
    QCOMPARE(builds, 1);
    // The last listener is gone, but the element is only due for a check. It stays until that
    // check runs, which allows the new listener below to take it over.
    sub.close();
    QVERIFY(c.exists(page));
    auto again = c.listen(page, [] {}); // listened again before the check ran: kept
    // Runs the deferred check through the event loop. It finds a listener again and leaves the
    // element alone.
    QCoreApplication::processEvents();
    QVERIFY(c.exists(page));
    QCOMPARE(builds, 1);
    again.close();
    QCoreApplication::processEvents();
    QVERIFY(!c.exists(page));
    QCOMPARE(c.elementCount(), 0u);
    QCOMPARE(c.read(page), 2); // a new element: built again
}

void StateLifecycleTest::keepAliveOutlivesItsListeners()
{
    const auto keys = NotifierProvider<Counter>::keepAlive("keys");
    Container c;
    auto sub = c.listen(keys, [] {});
    c.notifier(keys).set(3);
    sub.close();
    c.flush();
    QVERIFY(c.exists(keys));
    // A rebuilt counter would give 0, so 3 shows that the element itself was kept.
    QCOMPARE(c.read(keys), 3);
}

void StateLifecycleTest::disposalRunsCallbacksThenValueThenDependencies()
{
    const auto base = Provider<int>::autoDispose("base", [&](Ref& r) {
        r.onDispose([&] { log_ << "base: callback"; });
        return 1;
    });
    const auto mid = NotifierProvider<Logged>::autoDispose("mid");
    const auto leaf = Provider<int>::autoDispose("leaf", [&](Ref& r) {
        r.onDispose([&] { log_ << "leaf: callback"; });
        // Leaf holds both mid and base. That keeps base alive when midUsesBase goes first, and
        // lets both go when leaf is disposed.
        return r.watch(mid) + r.watch(base);
    });
    const auto midUsesBase = Provider<int>::autoDispose("midUsesBase", [&](Ref& r) {
        r.onDispose([&] { log_ << "midUsesBase: callback"; });
        return r.watch(base);
    });
    Container c;
    {
        auto sub = c.listen(leaf, [] {});
        auto sub2 = c.listen(midUsesBase, [] {});
        sub2.close();
        c.flush();
        QCOMPARE(log_, QStringList{"midUsesBase: callback"}); // base still has leaf
    }
    // The inner block closed the last listener. Leaf goes first and releases mid and base; mid
    // runs its callbacks in reverse order of registration, then its notifier is destroyed, and
    // base follows.
    c.flush(); // one flush cascades down the chain
    QCOMPARE(log_, QStringList({"midUsesBase: callback", "leaf: callback", "logged: second callback", "logged: first callback",
                                "logged: destroyed", "base: callback"}));
    QCOMPARE(c.elementCount(), 0u);
}

void StateLifecycleTest::rebuildRunsPreviousCallbacksFirst()
{
    int n = 0;
    const auto p = Provider<int>::keepAlive("p", [&](Ref& r) {
        const int id = ++n;
        log_ << QString("build %1").arg(id);
        // id is copied into the callback because the local is gone by the time the callback runs,
        // at the next rebuild or at disposal.
        r.onDispose([&, id] { log_ << QString("dispose %1").arg(id); });
        return id;
    });
    Container c;
    auto sub = c.listen(p, [&](const int& v) { log_ << QString("listener %1").arg(v); });
    // p is observed, so the rebuild happens inside this call. The old build's callback runs before
    // the new build, so resources of two builds do not overlap.
    c.invalidate(p);
    QCOMPARE(log_, QStringList({"build 1", "dispose 1", "build 2", "listener 2"}));
}

void StateLifecycleTest::teardownDisposesDependentsFirst()
{
    // Makes an element that depends on the given providers and logs its name when disposed. The
    // fold starts from 0, so it also works with no dependencies, as for top and lone.
    auto make = [&](const char* name, auto... deps) {
        return Provider<int>::keepAlive(name, [&log = log_, name, deps...](Ref& r) {
            r.onDispose([&log, name] { log << name; });
            return (0 + ... + r.watch(deps));
        });
    };
    const auto top = make("top");
    const auto left = make("left", top);
    const auto right = make("right", top);
    const auto bottom = make("bottom", left, right);
    const auto lone = make("lone");
    const auto user = Provider<int>::autoDispose("user", [&](Ref& r) {
        r.onDispose([&] { log_ << "user"; });
        // Listening through the Ref ties bottom to this element just as a watch does, so teardown
        // has to dispose user before bottom.
        r.listen(bottom, [] {}); // a dependency through a listener
        return r.watch(lone);
    });
    {
        // sub is destroyed before c, but nothing flushes in between, so the container's destructor
        // is left to dispose of all six elements.
        Container c;
        auto sub = c.listen(user, [] {});
    }
    auto pos = [&](const char* n) { return log_.indexOf(n); };
    QCOMPARE(log_.size(), 6);
    // indexOf() gives -1 for a missing name, which would pass these comparisons, so the size is
    // checked first. Only the order along dependencies is required; left and right may go either
    // way round.
    QVERIFY(pos("user") < pos("bottom") && pos("user") < pos("lone"));
    QVERIFY(pos("bottom") < pos("left") && pos("bottom") < pos("right"));
    QVERIFY(pos("left") < pos("top") && pos("right") < pos("top"));
}

void StateLifecycleTest::subscriptionOutlivesContainer()
{
    const auto p = NotifierProvider<Counter>::autoDispose("p");
    Subscription sub;
    // Held by pointer so that the container can be destroyed while the subscription is still in
    // scope.
    auto c = std::make_unique<Container>();
    sub = c->listen(p, [] {});
    QVERIFY(sub.active());
    c.reset();
    QVERIFY(!sub.active());
    sub.close(); // harmless
    // An ended subscription can still be closed and moved, and the moved-to object is just as
    // inactive.
    Subscription moved = std::move(sub);
    QVERIFY(!moved.active());
}

// A coroutine that resumes after its container is gone must be able to tell: the guard says so
// from the first step of the container's destruction on (disposal callbacks already see it), and
// a child's guard belongs to the child alone.
void StateLifecycleTest::lifeGuardEndsWhenTeardownStarts()
{
    QVERIFY(!LifeToken::Guard().alive());
    // Starts empty, so the last check can tell a callback that saw false from one that did not
    // run.
    std::optional<bool> aliveDuringTeardown;
    LifeToken::Guard guard;
    LifeToken::Guard childGuard;
    const auto p = Provider<int>::keepAlive("p", [&](Ref& r) {
        // Captures guard by reference and asks it during disposal, after the test has replaced the
        // default guard with the container's.
        r.onDispose([&] { aliveDuringTeardown = guard.alive(); });
        return 1;
    });
    {
        Container c;
        guard = c.lifeGuard();
        // Creates the element. Without this read there would be no build, and so no disposal
        // callback at teardown.
        QCOMPARE(c.read(p), 1);
        {
            Container child(c, {});
            childGuard = child.lifeGuard();
            QVERIFY(childGuard.alive());
        }
        QVERIFY(!childGuard.alive());
        QVERIFY(guard.alive());
        const LifeToken::Guard copy = guard;
        QVERIFY(copy.alive());
    }
    QVERIFY(!guard.alive());
    QCOMPARE(aliveDuringTeardown, std::optional<bool>(false));
}

void StateLifecycleTest::overrides_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("value") << 0;
    QTest::newRow("build") << 1;
    QTest::newRow("notifier factory") << 2;
}

void StateLifecycleTest::overrides()
{
    QFETCH(int, kind);
    const auto counter = NotifierProvider<Counter>::keepAlive("counter");
    const auto base = Provider<int>::keepAlive("base", [](Ref&) { return 1; });
    const auto sum = Provider<int>::keepAlive("sum", [&](Ref& r) { return r.watch(base) + r.watch(counter); });
    std::vector<Override> o;
    int expected = 0;
    switch (kind) {
    // Counter is still 0 here, so the sums are 41 + 0 = 41, (0 + 10) + 0 = 10 for the replaced
    // build, and 1 + 99 = 100 for the fake notifier.
    case 0: o.push_back(base.overrideWithValue(41)), expected = 41; break;
    case 1: o.push_back(base.overrideWith([&](Ref& r) { return r.watch(counter) + 10; })), expected = 10; break;
    default: o.push_back(counter.overrideWith([] { return std::make_unique<FakeCounter>(); })), expected = 100;
    }
    Container c(std::move(o));
    QCOMPARE(c.read(sum), expected);
    c.notifier(counter).set(5);
    // With the counter at 5 the sums are 41 + 5 = 46, (5 + 10) + 5 = 20 and 1 + 5 = 6. In the
    // second case the replaced build has taken on a dependency the original did not have.
    QCOMPARE(c.read(sum), kind == 0 ? 46 : kind == 1 ? 20 : 6);
    // Overrides belong to the container they were given to; the same providers read elsewhere give
    // 1 + 0 = 1.
    Container plain;
    QCOMPARE(plain.read(sum), 1);
}

void StateLifecycleTest::familyOverrides()
{
    const auto label =
        Provider<QString>::keepAliveFamily<int>("label", [](Ref&, const int& id) { return QString("real %1").arg(id); });
    // Id 7 matches both entries, and the override of the single member wins over the one for the
    // whole family.
    Container c({label.overrideWith([](Ref&, const int& id) { return QString("fake %1").arg(id); }),
                 label(7).overrideWithValue("seven")});
    QCOMPARE(c.read(label(1)), QString("fake 1"));
    QCOMPARE(c.read(label(7)), QString("seven"));
}

void StateLifecycleTest::childContainerOwnsOnlyItsOverrides()
{
    const auto counter = NotifierProvider<Counter>::keepAlive("counter");
    const auto shared = Provider<int>::autoDispose("shared", [&](Ref& r) {
        r.onDispose([&] { log_ << "shared disposed"; });
        return r.watch(counter) * 2;
    });
    const auto page = Provider<QString>::autoDispose("page", [](Ref&) { return QString("real"); });
    Container parent;
    QCOMPARE(parent.read(counter), 0);
    {
        // The replacement runs in the child but watches shared, which is not overridden there and
        // so lives in the parent. The child's element thus holds a dependency across containers.
        Container child(parent, {page.overrideWith([&](Ref& r) {
                            r.onDispose([&] { log_ << "child page disposed"; });
                            return QString("fake %1").arg(r.watch(shared));
                        })});
        QList<QString> seen;
        auto sub = child.listen(page, [&](const QString& v) { seen << v; });
        QCOMPARE(child.read(page), QString("fake 0"));
        QCOMPARE(child.elementCount(), 1u); // only the overridden one
        QVERIFY(parent.exists(shared) && !parent.exists(page));
        child.notifier(counter).set(2); // the parent's element
        QCOMPARE(parent.read(counter), 2);
        // The change in the parent travels through shared into the child's page: 2 * 2 gives "fake
        // 4". The first value is not reported, as the listener was added with it.
        QCOMPARE(seen, QList<QString>{"fake 4"});
        QCOMPARE(parent.read(page), QString("real"));
        log_.clear(); // (rebuilds ran the previous builds' callbacks)
    }
    // Destroying the child disposes its own page at once. shared merely loses its last user and
    // stays in the parent until the flush below.
    QCOMPARE(log_, QStringList{"child page disposed"});
    parent.flush();
    QVERIFY2(!parent.exists(shared), "the child's dependency in the parent was released");
    QCOMPARE(log_, QStringList({"child page disposed", "shared disposed"}));
}

void StateLifecycleTest::childOutlivingParentIsEmptied()
{
    const auto page = Provider<int>::autoDispose("page", [&](Ref& r) {
        r.onDispose([&] { log_ << "page disposed"; });
        return 1;
    });
    auto parent = std::make_unique<Container>();
    Container child(*parent, {page.overrideWithValue(2)});
    auto sub = child.listen(page, [] {});
    // Destroys the parent before the child, the reverse of the usual order. The child's elements
    // and subscriptions end with it.
    parent.reset();
    QVERIFY(!sub.active());
    QCOMPARE(child.elementCount(), 0u);
    // Reading throws, since nothing can be built any more, whereas exists() simply answers false.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, child.read(page));
    QVERIFY(!child.exists(page));
}

void StateLifecycleTest::listenerChangingStateIsServedInOrder()
{
    const auto a = NotifierProvider<Counter>::keepAlive("a");
    const auto dependent = Provider<int>::keepAlive("dependent", [&](Ref& r) { return r.watch(a) * 10; });
    Container c;
    auto first = c.listen(a, [&](const int& prev, const int& next) {
        log_ << QString("first %1->%2").arg(prev).arg(next);
        if (next == 1) {
            // Changes the state while the news of 1 is still being delivered. The new value is in
            // place when set() returns, but its notifications are queued behind those still to
            // come for 1.
            c.notifier(a).set(2);
            // rebuilt at once, before set() returned; its notifications wait their turn
            log_ << QString("dependent now %1").arg(c.read(dependent));
        }
    });
    auto second = c.listen(a, [&](const int& prev, const int& next) { log_ << QString("second %1->%2").arg(prev).arg(next); });
    auto third = c.listen(dependent, [&](const int& v) { log_ << QString("dependent %1").arg(v); });
    // The round for 1 finishes before the round for 2 begins. The dependent's listener is
    // therefore told 10 although reading it already gave 20: a notification carries the values of
    // its own change.
    c.notifier(a).set(1);
    QCOMPARE(log_, QStringList({"first 0->1", "dependent now 20", "second 0->1", "dependent 10", "first 1->2", "second 1->2",
                                "dependent 20"}));
}

void StateLifecycleTest::listenersUnsubscribingAndSubscribingDuringDelivery()
{
    const auto a = NotifierProvider<Counter>::keepAlive("a");
    Container c;
    // Declared before the first listener so that its callback can refer to them; they are filled
    // in before any change is delivered.
    Subscription second, late;
    Subscription first = c.listen(a, [&](const int& v) {
        log_ << QString("first %1").arg(v);
        // second is next in line for the same change, but closing it now takes effect at once and
        // it is not called.
        second.close();
        // Closes the subscription whose callback is running. The next line still uses the
        // captures, so the callback has to stay valid until it returns.
        first.close();
        // A listener added during a delivery does not take part in it, so late misses 1 and starts
        // with 2.
        late = c.listen(a, [&](const int& w) { log_ << QString("late %1").arg(w); });
    });
    second = c.listen(a, [&](const int& v) { log_ << QString("second %1").arg(v); });
    c.notifier(a).set(1);
    c.notifier(a).set(2);
    QCOMPARE(log_, QStringList({"first 1", "late 2"}));
}

void StateLifecycleTest::buildChangingOtherStateSettlesBeforeReturn()
{
    const auto other = NotifierProvider<Counter>::keepAlive("other");
    const auto watcher = Provider<int>::keepAlive("watcher", [&](Ref& r) { return r.watch(other) + 1; });
    // Raises what it has just read itself: it is built again and sees the value it set.
    const auto sideEffect = Provider<int>::autoDispose("sideEffect", [&](Ref& r) {
        const int v = r.watch(other);
        // The condition ends the repetition: the first build sees 0 and sets 5, the second sees 5
        // and leaves the notifier alone.
        if (v < 5)
            r.notifier(other).set(5);
        return v;
    });
    Container c;
    QList<int> seen;
    auto sub = c.listen(watcher, [&](const int& v) { seen << v; });
    QCOMPARE(c.read(sideEffect), 5);
    // The watcher was brought up to date, and its listener called once with 5 + 1 = 6, before the
    // read returned.
    QCOMPARE(seen, QList<int>{6});
    QCOMPARE(c.read(watcher), 6);
}

void StateLifecycleTest::onDisposeMayUseTheContainer()
{
    const auto counter = NotifierProvider<Counter>::keepAlive("counter");
    int builds = 0;
    // Adding the build number makes each rebuild give a new value, so invalidating target cannot
    // go unnoticed by its listener.
    const auto target = Provider<int>::keepAlive("target", [&](Ref& r) { return ++builds + r.watch(counter); });
    Subscription fromBuild, fromDispose;
    const auto page = Provider<int>::autoDispose("page", [&](Ref& r) {
        Container& c = r.container();
        // Listens through the container and not through the Ref, so the subscription belongs to
        // the test's variable and outlives the page's disposal.
        fromBuild = c.listen(counter, [this](const int& v) { log_ << QString("build's listener %1").arg(v); });
        // Lists its captures instead of using a plain [&], since it runs long after the build
        // returned and must not refer to the build's locals such as r.
        r.onDispose([&c, &counter, &target, &fromDispose, this] {
            log_ << QString("reads %1").arg(c.read(target));
            c.invalidate(target);
            fromDispose = c.listen(counter, [this](const int& v) { log_ << QString("listener %1").arg(v); });
            c.notifier(counter).set(7);
        });
        return 0;
    });
    Container c;
    QList<int> seen;
    auto targetSub = c.listen(target, [&](const int& v) { seen << v; });
    c.read(page);
    // The page was read but has no listener, so this disposes it and runs the callback above,
    // including its reads, invalidation and state change.
    c.flush();
    QVERIFY(!c.exists(page));
    QCOMPARE(log_, QStringList({"reads 1", "build's listener 7", "listener 7"}));
    // Compares against the counter instead of a fixed number, because how many times target is
    // rebuilt along the way is not part of the rule.
    QCOMPARE(c.read(target), builds + 7);
    QVERIFY(!seen.isEmpty() && seen.last() == builds + 7);
    c.notifier(counter).set(8);
    // Skips the three entries from the disposal. Both listeners still answer, although the element
    // that created them is gone.
    QCOMPARE(log_.mid(3), QStringList({"build's listener 8", "listener 8"}));
}

void StateLifecycleTest::listenerExceptionReachesTheCaller()
{
    const auto a = NotifierProvider<Counter>::keepAlive("a");
    Container c;
    auto bad = c.listen(a, [](const int&) { throw std::runtime_error("listener failed"); });
    int later = 0;
    auto good = c.listen(a, [&](const int&) { ++later; });
    // The exception comes out of set(), but after the remaining listeners were served and with the
    // new state kept, as the next two checks show.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, c.notifier(a).set(1));
    QCOMPARE(later, 1); // the other listeners were still served
    QCOMPARE(c.read(a), 1);
    bad.close();
    c.notifier(a).set(2);
    QCOMPARE(later, 2);
}

void StateLifecycleTest::thousandsOfWatchCyclesLeaveNothingBehind()
{
    const auto config = NotifierProvider<Counter>::keepAlive("config");
    // Counted keeps a tally of its living instances, so values left behind by a disposed element
    // would show up at the end.
    const auto shared = Provider<Counted>::autoDispose("shared", [&](Ref& r) { return Counted(r.watch(config)); });
    const auto item = Provider<Counted>::autoDisposeFamily<int>("item", [&](Ref& r, const int& id) {
        r.onDispose([] {});
        r.listen(config, [] {});
        return Counted(r.watch(shared).v + id);
    });
    // Neighbouring views share an item: view 3 uses items 3 and 4, view 4 uses items 4 and 5.
    // Items therefore gain and lose watchers at different times.
    const auto view = Provider<int>::autoDisposeFamily<int>(
        "view", [&](Ref& r, const int& id) { return r.watch(item(id)).v + r.watch(item(id + 1)).v; });
    Container c;
    // config is kept alive, so it has to exist before the baseline is taken; otherwise it would
    // count as something left behind.
    c.read(config);
    const auto baseline = c.elementCount();
    for (int i = 0; i < 5000; ++i) {
        // The subscription ends with each pass, but the view stays until a flush. Ids repeat after
        // 64 passes, so some views are picked up again while they wait for disposal and others are
        // built anew.
        auto sub = c.listen(view(i % 64), [](const int&) {});
        if (i % 50 == 0)
            c.notifier(config).set(i); // rebuilds every live element
        if (i % 100 == 0)
            c.flush();
    }
    c.flush();
    QCOMPARE(c.elementCount(), baseline);
    // Zero also covers shared: it goes once the last item is gone, although config, which it
    // watched, stays.
    QCOMPARE(Counted::live, 0);
}

// The QCoreApplication set up here is what the processEvents() calls above need to run the
// deferred disposal checks.
QTEST_GUILESS_MAIN(StateLifecycleTest)
#include "test_state_lifecycle.moc"
