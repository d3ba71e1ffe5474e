// Propagation through the element graph: laziness, chains, diamonds, selections, dynamic
// dependencies, notifiers whose operations watch, families, errors and cycles.

#include "zafi_state/src/core.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <map>
#include <stdexcept>

using namespace zafi::state;

namespace {

// Smallest changeable source for these tests. build() returns start, so a rebuild throws away what
// set() or add() stored. add() reads the current state first, then goes through setState() like
// set().
class Counter : public Notifier<int> {
    int build() override { return start; }

public:
    int start = 0;
    void set(int v) { setState(v); }
    void add(int d) { setState(state() + d); }
};

struct Keys {
    QString userId;
    QString baseUrl;
    int revision = 0;
    // Compares all three fields, so a change of revision alone is a new state, while a selection
    // of userId or url() still compares equal.
    bool operator==(const Keys&) const = default;
    QString url() const { return baseUrl + "/" + userId; }
};

class KeysManager : public Notifier<Keys> {
    Keys build() override { return {"u1", "http://a", 0}; }

public:
    void update(Keys k) { setState(std::move(k)); }
};

// A provider at namespace scope holds no value itself. The value lives in the Container that reads
// it, so a test with its own Container starts again from KeysManager::build().
const auto userKeys = NotifierProvider<KeysManager>::keepAlive("userKeys");
const auto userIdOf =
    Provider<QString>::keepAlive("userIdOf", [](Ref& ref) { return ref.watch(userKeys.select(&Keys::userId)); });

// Counts uses per user: the counters start again from zero when the user changes, because
// increment() watches the user id.
class UsageCounter : public Notifier<std::map<QString, int>> {
    // Watches nothing, so a fresh build has no tie to the user id until increment() is called.
    std::map<QString, int> build() override
    {
        ++builds;
        return {};
    }

public:
    // A plain member, not part of the state. It survives a rebuild because build() runs again on
    // the same instance.
    int builds = 0;
    void increment(const QString& what)
    {
        // Must be repeated in each operation, since a rebuild drops the dependency taken by the
        // previous one. It also comes before state(): after a change of user the count has to
        // start from the emptied map, not from the old one.
        ref().watch(userIdOf);
        // Works on a copy, so the stored map stays as it was until setState() can compare and
        // publish the new one.
        auto s = state();
        ++s[what];
        setState(std::move(s));
    }
};

// One answer sheet per assessment id.
class AnswerSheet : public FamilyNotifier<QStringList, QString> {
    // arg() is already set when build() runs, so the first line can carry the id: "a1" gives
    // "sheet a1".
    QStringList build() override { return {"sheet " + arg()}; }

public:
    void add(const QString& a) { setState(state() + QStringList{arg() + ":" + a}); }
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the function it is named after. Test functions create their own Container, so no state
// passes from one to the next.
class StateGraphTest : public QObject {
    Q_OBJECT

private slots:
    void elementsAreCreatedLazilyAndBuiltOnce();
    void chainRebuildsBeforeTheChangeReturns();
    void diamondRebuildsTheBottomOnceWithoutGlitch();
    void equalValuesStopPropagation();
    void selectionRebuildsOnlyWhenTheFieldChanges_data();
    void selectionRebuildsOnlyWhenTheFieldChanges();
    void selectionListenerGetsPreviousAndNextField();
    void rebuildReplacesDependencies();
    void unobservedElementRebuildsOnItsNextRead();
    void operationWatchRestartsNotifier();
    void familyMembersAreKeyedByArgument();
    void familyInvalidationReachesEveryMember();
    void notifierFamilyMembersKnowTheirArgument();
    void buildErrorsRethrowAndRecover();
    void cyclesAreReportedNotFatal();
};

void StateGraphTest::elementsAreCreatedLazilyAndBuiltOnce()
{
    int aBuilds = 0, bBuilds = 0;
    // The comma expression counts the run and then yields the constant 1, so the counter shows
    // builds without affecting the value.
    const auto a = Provider<int>::keepAlive("a", [&](Ref&) { return ++aBuilds, 1; });
    const auto b = Provider<int>::keepAlive("b", [&](Ref& r) { return ++bBuilds, r.watch(a) + 1; });
    Container c;
    QCOMPARE(c.elementCount(), 0u);
    QVERIFY(!c.exists(a));
    // Reading b is enough to create a as well, through the watch inside b: 1 + 1 = 2.
    QCOMPARE(c.read(b), 2);
    QVERIFY(c.exists(a) && c.exists(b));
    QCOMPARE(c.read(b), 2);
    // Finds the element that b's build created, which is why aBuilds is still 1 afterwards.
    QCOMPARE(c.read(a), 1);
    QCOMPARE(aBuilds, 1);
    QCOMPARE(bBuilds, 1);
}

void StateGraphTest::chainRebuildsBeforeTheChangeReturns()
{
    const auto src = NotifierProvider<Counter>::keepAlive("src");
    QStringList log;
    const auto twice = Provider<int>::keepAlive("twice", [&](Ref& r) {
        log << "twice";
        return r.watch(src) * 2;
    });
    const auto text = Provider<QString>::keepAlive("text", [&](Ref& r) {
        log << "text";
        return QString::number(r.watch(twice));
    });
    Container c;
    QList<std::pair<QString, QString>> seen;
    auto sub = c.listen(text, [&](const QString& prev, const QString& next) {
        log << "listener";
        seen.append({prev, next});
    });
    // listen() has already built the chain and logged it top down: "text" logs before it watches,
    // and that watch builds "twice". Clearing leaves just the rebuild, which runs the other way,
    // dependencies first.
    log.clear();
    c.notifier(src).set(21);
    // Everything down the chain settled before set() returned, the listener came last.
    QCOMPARE(log, QStringList({"twice", "text", "listener"}));
    // One call with both ends of the change: 0 * 2 gave "0" and 21 * 2 gives "42".
    QCOMPARE(seen, (QList<std::pair<QString, QString>>{{"0", "42"}}));
    QCOMPARE(c.read(text), QString("42"));
}

void StateGraphTest::diamondRebuildsTheBottomOnceWithoutGlitch()
{
    const auto top = NotifierProvider<Counter>::keepAlive("top");
    const auto left = Provider<int>::keepAlive("left", [&](Ref& r) { return r.watch(top) + 1; });
    const auto right = Provider<int>::keepAlive("right", [&](Ref& r) { return r.watch(top) * 10; });
    // A longer path into the bottom as well: top -> right -> far.
    const auto far = Provider<int>::keepAlive("far", [&](Ref& r) { return r.watch(right) + 5; });
    int bottomBuilds = 0;
    QList<int> inconsistent;
    const auto bottom = Provider<int>::keepAlive("bottom", [&](Ref& r) {
        ++bottomBuilds;
        // top first: the bottom is then the first to be told, before right and far have caught up
        const int t = r.watch(top);
        const int l = r.watch(left);
        const int f = r.watch(far);
        // Checks that the three values come from the same state of top. For t = 2 they must be l =
        // 3 and f = 2 * 10 + 5 = 25; a far left over from t = 1 would still be 15.
        if (l != t + 1 || f != t * 10 + 5)
            inconsistent << t;
        return l + f;
    });
    Container c;
    QList<int> notified;
    // Makes bottom observed, so each set() below rebuilds it before returning instead of leaving
    // it for the next read.
    auto sub = c.listen(bottom, [&](const int& v) { notified << v; });
    // Leaves out the first build made by listen(), so three changes must give exactly three builds
    // although top reaches bottom along three paths.
    bottomBuilds = 0;
    for (int i = 1; i <= 3; ++i)
        c.notifier(top).set(i);
    QCOMPARE(bottomBuilds, 3);
    QVERIFY2(inconsistent.isEmpty(), "bottom saw a half-updated graph");
    QCOMPARE(notified, (QList<int>{2 + 15, 3 + 25, 4 + 35}));
}

void StateGraphTest::equalValuesStopPropagation()
{
    const auto n = NotifierProvider<Counter>::keepAlive("n");
    const auto parity = Provider<int>::keepAlive("parity", [&](Ref& r) { return r.watch(n) % 2; });
    int below = 0;
    const auto label = Provider<QString>::keepAlive("label", [&](Ref& r) {
        ++below;
        return r.watch(parity) ? QStringLiteral("odd") : QStringLiteral("even");
    });
    Container c;
    int calls = 0;
    // Builds label and, through it, parity. below is therefore 1 before anything changes, and the
    // check further down expects it to stay there.
    auto sub = c.listen(label, [&](const QString&) { ++calls; });
    auto parityCalls = 0;
    auto sub2 = c.listen(parity, [&] { ++parityCalls; });
    c.notifier(n).set(2); // parity stays 0
    c.notifier(n).set(2); // same state: nothing at all
    QCOMPARE(below, 1);
    QCOMPARE(calls, 0);
    QCOMPARE(parityCalls, 0);
    // 3 % 2 is 1, so this time the change gets past parity, and label and both listeners each run
    // once.
    c.notifier(n).set(3);
    QCOMPARE(below, 2);
    QCOMPARE(calls, 1);
    QCOMPARE(parityCalls, 1);
}

// The rows carry a number instead of the selector itself, because a data member pointer, a member
// function pointer and a lambda have different types and cannot share one column.
void StateGraphTest::selectionRebuildsOnlyWhenTheFieldChanges_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("data member") << 0;
    QTest::newRow("member function") << 1;
    QTest::newRow("lambda") << 2;
}

void StateGraphTest::selectionRebuildsOnlyWhenTheFieldChanges()
{
    QFETCH(int, how);
    const auto keys = NotifierProvider<KeysManager>::keepAlive("keys");
    int builds = 0;
    const auto watcher = Provider<QString>::keepAlive("watcher", [&](Ref& r) {
        ++builds;
        switch (how) {
        case 0: return r.watch(keys.select(&Keys::userId));
        case 1: return r.watch(keys.select(&Keys::url));
        // Creates a new string on each call, so the selection has to be compared by value for the
        // revision-only update to cause no rebuild.
        default: return r.watch(keys.select([](const Keys& k) { return k.userId.toUpper(); }));
        }
    });
    Container c;
    auto sub = c.listen(watcher, [] {});
    QCOMPARE(builds, 1);
    c.notifier(keys).update({"u1", "http://a", 1}); // only revision changed
    QCOMPARE(builds, 1);
    c.notifier(keys).update({"u2", "http://a", 1});
    QCOMPARE(builds, 2);
    const QString expected = how == 0 ? "u2" : how == 1 ? "http://a/u2" : "U2";
    QCOMPARE(c.read(watcher), expected);
    // A selection can also be read directly, without a listener or a watching element.
    QCOMPARE(c.read(keys.select(&Keys::baseUrl)), QString("http://a"));
}

void StateGraphTest::selectionListenerGetsPreviousAndNextField()
{
    const auto keys = NotifierProvider<KeysManager>::keepAlive("keys");
    Container c;
    QList<std::pair<QString, QString>> seen;
    auto sub = c.listen(keys.select(&Keys::userId), [&](const QString& prev, const QString& next) { seen.append({prev, next}); });
    // Changes baseUrl alone, so the userId listener is not called and the first recorded pair
    // comes from the next update. The third update changes two fields but still yields one pair.
    c.notifier(keys).update({"u1", "http://b", 0});
    c.notifier(keys).update({"u2", "http://b", 0});
    c.notifier(keys).update({"u3", "http://c", 0});
    QCOMPARE(seen, (QList<std::pair<QString, QString>>{{"u1", "u2"}, {"u2", "u3"}}));
}

void StateGraphTest::rebuildReplacesDependencies()
{
    const auto flag = NotifierProvider<Counter>::keepAlive("flag");
    // x and y are discarded when nothing watches them, so whether they exist in the container
    // shows which one pick depends on.
    const auto x = NotifierProvider<Counter>::autoDispose("x");
    const auto y = NotifierProvider<Counter>::autoDispose("y");
    int builds = 0;
    const auto pick = Provider<int>::keepAlive("pick", [&](Ref& r) {
        ++builds;
        // One branch runs per build: flag 0 watches x, any other value watches y. The dependencies
        // are those of the latest build, not a sum of earlier ones.
        return r.watch(flag) ? r.watch(y) : r.watch(x);
    });
    Container c;
    auto sub = c.listen(pick, [] {});
    QVERIFY(c.exists(x) && !c.exists(y));
    c.notifier(flag).set(1);
    // The rebuild inside set(1) already let go of x, but disposal is deferred. flush() carries it
    // out now, without an event loop.
    c.flush();
    QVERIFY2(!c.exists(x), "the dropped dependency is disposed");
    QVERIFY(c.exists(y));
    builds = 0;
    c.notifier(y).set(7);
    QCOMPARE(builds, 1);
    QCOMPARE(c.read(pick), 7);
}

void StateGraphTest::unobservedElementRebuildsOnItsNextRead()
{
    const auto n = NotifierProvider<Counter>::keepAlive("n");
    int builds = 0;
    const auto doubled = Provider<int>::keepAlive("doubled", [&](Ref& r) { return ++builds, r.watch(n) * 2; });
    Container c;
    QCOMPARE(c.read(doubled), 0);
    c.invalidate(doubled); // nobody observes it: rebuilt on its next use
    QCOMPARE(builds, 1);
    QCOMPARE(c.read(doubled), 0);
    QCOMPARE(builds, 2);
    // From 4 the next read must give 4 * 2 = 8. The test fixes the value seen by that read, not
    // the moment of the rebuild.
    c.notifier(n).set(4);
    QCOMPARE(c.read(doubled), 8);
}

void StateGraphTest::operationWatchRestartsNotifier()
{
    const auto usage = NotifierProvider<UsageCounter>::keepAlive("usage");
    Container c;
    // The reference stays usable for the whole test because the element is kept alive and rebuilds
    // keep the same notifier instance.
    auto& counter = c.notifier(usage);
    // Unobserved: the restart waits for the next use, and the dependency follows it.
    counter.increment("started");
    c.notifier(userKeys).update({"u0", "http://a", 0});
    counter.increment("started");
    // The count is 1, not 2: the user went from "u1" to "u0" in between, so the second increment()
    // started from an empty map.
    QCOMPARE(c.read(usage), (std::map<QString, int>{{"started", 1}}));
    c.notifier(userKeys).update({"u1", "http://a", 0});
    QVERIFY(c.read(usage).empty());
    // The three builds are the first access, the restart during the second increment() and the
    // restart during the read just above.
    QCOMPARE(counter.builds, 3);
    counter.builds = 1;
    counter.increment("started");
    counter.increment("started");
    counter.increment("submitted");
    QCOMPARE(c.read(usage), (std::map<QString, int>{{"started", 2}, {"submitted", 1}}));
    QList<std::map<QString, int>> seen;
    auto sub = c.listen(usage, [&](const std::map<QString, int>& v) { seen << v; });
    c.notifier(userKeys).update({"u1", "http://other", 3}); // same user: nothing restarts
    QCOMPARE(counter.builds, 1);
    c.notifier(userKeys).update({"u2", "http://other", 3});
    QCOMPARE(&c.notifier(usage), &counter); // build() ran again on the same instance
    QCOMPARE(counter.builds, 2);
    // The expected list holds one element, an empty map: listeners hear of the restart once, with
    // the fresh state.
    QCOMPARE(seen, (QList<std::map<QString, int>>{{}}));
    counter.increment("started");
    QCOMPARE(c.read(usage), (std::map<QString, int>{{"started", 1}}));
    // The rebuild dropped the old dependency and the next operation took it again, once.
    c.notifier(userKeys).update({"u3", "http://other", 3});
    QCOMPARE(counter.builds, 3);
    QVERIFY(c.read(usage).empty());
}

void StateGraphTest::familyMembersAreKeyedByArgument()
{
    int builds = 0;
    const auto square = Provider<int>::autoDisposeFamily<int>("square", [&](Ref&, const int& x) {
        ++builds;
        return x * x;
    });
    const auto greeting =
        Provider<QString>::keepAliveFamily<QString>("greeting", [](Ref&, const QString& name) { return "hi " + name; });
    Container c;
    // Keeps the subscriptions, and with them the members, alive. Dropping the returned
    // Subscription would end the listening at once.
    std::vector<Subscription> subs;
    for (int i = 0; i < 1000; ++i)
        subs.push_back(c.listen(square(i), [] {}));
    QCOMPARE(builds, 1000);
    QCOMPARE(c.read(square(999)), 999 * 999);
    QCOMPARE(c.read(square(12)), 144);
    QCOMPARE(builds, 1000);
    QCOMPARE(c.read(greeting(QStringLiteral("ann"))), QString("hi ann"));
    // Puts the key together at run time, so the member must be found by comparing the argument's
    // value. The total below then counts one greeting beside the 1000 squares.
    QCOMPARE(c.read(greeting(QString("a") + "nn")), QString("hi ann"));
    QCOMPARE(c.elementCount(), 1001u);
    subs.clear();
    c.flush();
    QCOMPARE(c.elementCount(), 1u);
    // Asked about a whole family, exists() is false once no member is left and true while one is,
    // as for greeting.
    QVERIFY(!c.exists(square));
    QVERIFY(c.exists(greeting));
}

void StateGraphTest::familyInvalidationReachesEveryMember()
{
    const auto version = NotifierProvider<Counter>::keepAlive("version");
    QMap<int, int> builds;
    // The version is taken with read(), which records no dependency, so a new version reaches a
    // member at its next rebuild and not before.
    const auto item = Provider<QString>::keepAliveFamily<int>("item", [&](Ref& r, const int& id) {
        ++builds[id];
        return QString::number(id) + "@" + QString::number(r.read(version));
    });
    Container c;
    // Both members are observed, so invalidating them rebuilds them within the call and the build
    // counts can be checked straight away.
    auto s1 = c.listen(item(1), [] {});
    auto s2 = c.listen(item(2), [] {});
    c.notifier(version).set(5); // read, not watched: no rebuild
    QCOMPARE(c.read(item(1)), QString("1@0"));
    c.invalidate(item);
    // The first build came from listen() and the second from the invalidation of the family.
    // Invalidating item(1) afterwards raises its count to 3 and leaves item(2) at 2.
    QCOMPARE(builds, (QMap<int, int>{{1, 2}, {2, 2}}));
    QCOMPARE(c.read(item(2)), QString("2@5"));
    c.invalidate(item(1));
    QCOMPARE(builds, (QMap<int, int>{{1, 3}, {2, 2}}));
}

void StateGraphTest::notifierFamilyMembersKnowTheirArgument()
{
    const auto sheets = NotifierProvider<AnswerSheet>::autoDisposeFamily("sheets");
    Container c;
    auto a = c.listen(sheets("a1"), [] {});
    auto b = c.listen(sheets("b2"), [] {});
    c.notifier(sheets("a1")).add("yes");
    c.notifier(sheets(QString("b") + "2")).add("no");
    QCOMPARE(c.read(sheets("a1")), QStringList({"sheet a1", "a1:yes"}));
    QCOMPARE(c.read(sheets("b2")), QStringList({"sheet b2", "b2:no"}));
    QVERIFY(&c.notifier(sheets("a1")) != &c.notifier(sheets("b2")));
    // Rebuilding goes back to what build() returns, so the line added by add() is gone.
    c.invalidate(sheets);
    QCOMPARE(c.read(sheets("a1")), QStringList{"sheet a1"});

    class Fake : public AnswerSheet {
        QStringList build() override { return {"fake " + arg()}; }
    };
    // The factory takes no argument, yet the fake's build() sees "x": the container hands the
    // argument to the notifier between construction and build().
    Container t({sheets.overrideWith([] { return std::make_unique<Fake>(); })});
    QCOMPARE(t.read(sheets("x")), QStringList{"fake x"});
}

void StateGraphTest::buildErrorsRethrowAndRecover()
{
    const auto n = NotifierProvider<Counter>::keepAlive("n");
    const auto checked = Provider<int>::keepAlive("checked", [&](Ref& r) {
        // Has to come before the throw. The failed build then still depends on n, and that is how
        // a later change of n gets it built again.
        const int v = r.watch(n);
        if (v < 0)
            throw std::invalid_argument("negative");
        return v;
    });
    const auto plusOne = Provider<int>::keepAlive("plusOne", [&](Ref& r) { return r.watch(checked) + 1; });
    Container c;
    QList<int> seen;
    auto sub = c.listen(plusOne, [&](const int& v) { seen << v; });
    // The error does not come out of set(). It is kept and rethrown to whoever reads checked, or
    // plusOne, whose own watch passes it on.
    c.notifier(n).set(-1);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.read(checked));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.read(plusOne));
    QVERIFY(seen.isEmpty());
    c.notifier(n).set(4);
    QCOMPARE(c.read(plusOne), 5);
    // The failed round produced no call, so the listener hears just the recovered value, 4 + 1 =
    // 5.
    QCOMPARE(seen, QList<int>{5});
}

void StateGraphTest::cyclesAreReportedNotFatal()
{
    // The two lambdas reach each other through this, as a's lambda names b before b is
    // constructed; that is fine because they run on the first read. A copy of Defs would still
    // refer to the original object.
    struct Defs {
        Provider<int> a = Provider<int>::keepAlive("a", [this](Ref& r) { return r.watch(b) + 1; });
        Provider<int> b = Provider<int>::keepAlive("b", [this](Ref& r) { return r.watch(a) + 1; });
    };
    Defs d;
    Container c;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.read(d.a));
    // An element that invalidates itself on each build could never settle, so this is reported
    // with the same exception type as the a and b loop.
    const auto self = Provider<int>::keepAlive("self", [&](Ref& r) { return r.invalidateSelf(), 1; });
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.read(self));
}

// Provides main() with a QCoreApplication and no GUI. The .moc include after it is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(StateGraphTest)
#include "test_state_graph.moc"
