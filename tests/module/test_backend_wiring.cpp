// The shared backend clients and what is wired to them: the providers' lifetimes, the theme
// fetched by "getResult" through the real theme fetcher, and the user events posted by the
// usage counters, all against a real HTTP server on loopback.
#include "test_backend_wiring.h"

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_platform/src/channel/in_process_channel.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::RecordedRequest;
using zafi::test::TestReply;

namespace {

// Puts a payload into the envelope the backend's replies use: "[]" becomes {"result": []}. The
// payload is inserted as it is, so it must be valid JSON already.
QByteArray result(const QByteArray& payload)
{
    return "{\"result\": " + payload + "}";
}

// The module's container with only the host channel replaced; everything else is real.
struct Module {
    // The order of these members matters. The container is built with the module's end of the
    // pipe, so the pipe has to come first; on destruction the container goes first, while the pipe
    // and the server still exist.
    test::TestHttpServer server;
    InProcessChannel pipe;
    state::Container c{{hostChannelProvider.overrideWithValue(std::shared_ptr<HostChannel>(pipe.moduleEnd()))}};

    // The value is thrown away: the read is there to create the provider before a test sends
    // "getResult" through the pipe.
    Module() { (void)c.read(invokeMethodChannelProvider); }

    // Sends "getResult" with these keys (a JSON object as text); "ok" or "error".
    QString getResult(const QString& keys)
    {
        // The host and the argument are parameters and not captures. A coroutine keeps its
        // parameters in its own frame, while captures stay in the lambda object and can be gone
        // when the coroutine resumes.
        return awaitTask([](std::shared_ptr<HostChannel> host, json::value argument) -> QCoro::Task<QString> {
            try {
                const json::value answer = co_await host->invokeMethod(QStringLiteral("getResult"), std::move(argument));
                // Success is a null answer. Anything else comes back with its text, so a
                // comparison with "ok" fails and shows what was received.
                co_return answer.is_null() ? QStringLiteral("ok") : QStringLiteral("answer ") + serializeToQString(answer);
            } catch (const MethodCallError&) {
                co_return QStringLiteral("error");
            }
        }(pipe.hostEnd(), json::value(toJsonString(keys))));
    }
    QString keysFor(const QString& baseUrl, const QString& key, const QString& user)
    {
        // The three values are inserted without escaping, so they must not contain quotes or
        // backslashes. Passing them to one arg call fills all places at once, so a %2 inside the
        // URL would not be replaced.
        return QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "%2", "userId": "%3"})").arg(baseUrl, key, user);
    }
    // Changes the keys directly, past the host channel, so no theme is fetched. Tests that count
    // requests rely on this.
    void setKeys(const QString& baseUrl, const QString& key, const QString& user)
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = key, .userId = user, .apiBaseUrl = baseUrl});
    }
    // Keeps the order in which the server recorded the requests. The filter is needed where
    // getResult has also fetched the theme, as that request is in the same list.
    QList<RecordedRequest> requestsTo(const QString& path)
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : server.requests()) {
            if (r.path == path)
                found << r;
        }
        return found;
    }
};

} // namespace

void TestBackendWiring::clientsFollowTheKeys()
{
    Module m;
    const std::shared_ptr<const ZafiApi> first = m.c.read(apiClientProvider);
    QVERIFY(first);
    QCOMPARE(first->base(), QUrl()); // the default keys: no backend yet

    m.setKeys("http://127.0.0.1:1/v2", "k1", "u1");
    const std::shared_ptr<const ZafiApi> second = m.c.read(apiClientProvider);
    // Compares the objects, not their contents. "first" is still held here, so a new client cannot
    // have been given its address.
    QVERIFY(second != first);
    QCOMPARE(second->base(), QUrl("http://127.0.0.1:1/v2"));
    QCOMPARE(second->apiKey(), QStringLiteral("k1"));
    // The repositories must hold the very same client object, or they could go on with old keys
    // after a change.
    QCOMPARE(m.c.read(assessmentsRepositoryProvider).apiClient(), second);
    QCOMPARE(m.c.read(prescriptionsRepositoryProvider).apiClient(), second);

    // Any other key counts too; the same keys again change nothing.
    m.c.notifier(moduleKeysManagerProvider)
        .updateModuleKeys(
            ModuleKeysUpdate{.apiKey = "k1", .userId = "u1", .startingPage = "minis", .apiBaseUrl = "http://127.0.0.1:1/v2"});
    // Only startingPage differs from the keys before, and no client uses it for a request here,
    // yet a new client is made.
    const std::shared_ptr<const ZafiApi> third = m.c.read(apiClientProvider);
    QVERIFY(third != second);
    // This update leaves startingPage out, and a key left out stays as it was. With the others
    // equal nothing has changed, so the client is the same object as before.
    m.c.notifier(moduleKeysManagerProvider)
        .updateModuleKeys(ModuleKeysUpdate{.apiKey = "k1", .userId = "u1", .apiBaseUrl = "http://127.0.0.1:1/v2"});
    QCOMPARE(m.c.read(apiClientProvider), third);

    // The request client is made for the keys of the moment and not kept.
    QCOMPARE(m.c.read(requestClientProvider).baseUrl(), QStringLiteral("http://127.0.0.1:1/v2"));
    m.setKeys("http://127.0.0.1:2", "k2", "u1");
    const ApiClient client = m.c.read(requestClientProvider);
    QCOMPARE(client.baseUrl(), QStringLiteral("http://127.0.0.1:2"));
    QCOMPARE(client.defaultHeaders(), (http::HttpHeaders{{"authorization", "Apikey k2"}}));
    // The flush removes the request client's provider, which nothing holds on to. The provider of
    // the shared client survives it, and with it the client.
    m.c.flush();
    QVERIFY(!m.c.exists(requestClientProvider));
    QVERIFY(m.c.exists(apiClientProvider));
}

void TestBackendWiring::runningRequestKeepsTheOldKeys()
{
    Module m;
    test::TestHttpServer other;
    TestReply slow = TestReply::json(200, result("[]"));
    // The delay keeps the first answer back long enough for the keys to change while the operation
    // is still running.
    slow.delay = std::chrono::milliseconds(40);
    m.server.otherwise(slow);
    other.otherwise(TestReply::json(200, result("[]")));
    m.setKeys(m.server.baseUrl(), "old", "u1");

    // A QCoro task starts running when it is called, not when it is awaited. The operation is
    // therefore already under way with the old keys when the next line replaces them.
    QCoro::Task<QList<Assessment>> running = m.c.read(assessmentsRepositoryProvider).getAssessments("u1");
    m.setKeys(other.baseUrl(), "new", "u1");
    QVERIFY(awaitTask(std::move(running)).isEmpty());
    // Both requests of the operation went to the old backend with the old key.
    QCOMPARE(m.server.requests().size(), 2);
    QCOMPARE(m.server.requests()[1].header("Authorization"), QByteArray("Apikey old"));
    // The operation keeps the client it started with, so the new backend hears nothing of it.
    QCOMPARE(other.requests().size(), 0);
}

void TestBackendWiring::themeFromTheBackend_data()
{
    // A row gives the reply of the theme endpoint and the two maps expected in the keys
    // afterwards, written as compact JSON. "{}" stands for an empty map.
    QTest::addColumn<int>("status"); // 0: nothing listens at the base URL
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("textStyles");
    QTest::addColumn<QString>("colors");
    QTest::newRow("no theme (404)") << 404 << QByteArray(R"({"success": false})") << "{}"
                                    << "{}";
    // The body holds a usable theme, so this row shows that the status decides and the body of a
    // failed reply is not read.
    QTest::newRow("500") << 500 << result(R"({"colors": {"b": 2}})") << "{}"
                         << "{}";
    QTest::newRow("result not an object") << 200 << result(R"([{"colors": {"b": 2}}])") << "{}"
                                          << "{}";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "{}"
                              << "{}";
    QTest::newRow("unreachable") << 0 << QByteArray() << "{}"
                                 << "{}";
    // Only the two known maps are taken over; "other" leaves no trace.
    QTest::newRow("both maps") << 200 << result(R"({"text_styles": {"a": 1}, "colors": {"b": 2}, "other": 3})") << R"({"a":1})"
                               << R"({"b":2})";
    QTest::newRow("no maps") << 200 << result("{}") << "{}"
                             << "{}";
    // The two maps are judged separately: the array under "colors" gives an empty colour map
    // without costing the text styles.
    QTest::newRow("colours not an object keep the text styles")
        << 200 << result(R"({"text_styles": {"a": 1}, "colors": [1]})") << R"({"a":1})"
        << "{}";
}

void TestBackendWiring::themeFromTheBackend()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, textStyles);
    QFETCH(QString, colors);
    Module m;
    m.server.on("GET", "/api/v1/theme", TestReply::json(status, body));
    // For status 0 the base URL points to a port where nothing listens, so the route set up above
    // is not reached and no request is recorded.
    const QString base =
        status ? m.server.baseUrl() : QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort());

    // "ok" is expected in all rows, since a theme that cannot be fetched must not keep the module
    // from opening. The base URL carries a path and a query to show what becomes of them in the
    // request.
    QCOMPARE(m.getResult(m.keysFor(base + "/v2?x=1", "k1", "u1")), QStringLiteral("ok"));
    const ModuleKeys keys = m.c.read(moduleKeysManagerProvider);
    QCOMPARE(keys.apiKey(), QStringLiteral("k1"));
    QCOMPARE(keys.apiBaseUrl(), base + "/v2?x=1");
    // Both maps must be set after each outcome, even when the fetch failed, as value() needs
    // something to return.
    QCOMPARE(serializeToQString(json::value(keys.textTheme().value())), textStyles);
    QCOMPARE(serializeToQString(json::value(keys.colorTheme().value())), colors);
    if (status) {
        const QList<RecordedRequest> requests = m.server.requests();
        // One request and no more, so a 404 or a 500 is not tried again.
        QCOMPARE(requests.size(), 1);
        // The theme's path takes the place of the base URL's "/v2", while the query "x=1" is kept.
        QCOMPARE(requests[0].path, QStringLiteral("/api/v1/theme"));
        QCOMPARE(requests[0].rawQuery, QByteArray("x=1"));
        QCOMPARE(requests[0].header("Authorization"), QByteArray("Apikey k1"));
    }
}

void TestBackendWiring::eventsCarryTheUserOfTheMoment()
{
    Module m;
    // The theme is answered with 404 so that getResult finishes; this test does not need one.
    m.server.on("GET", "/api/v1/theme", TestReply::json(404, ""));
    m.server.on("POST", "/api/v1/events", TestReply::json(200, result("{}")));
    QCOMPARE(m.getResult(m.keysFor(m.server.baseUrl(), "k1", "u1")), QStringLiteral("ok"));

    auto& usage = m.c.notifier(usageDataManagerProvider);
    usage.incrementAssessmentsStarted();
    usage.incrementAssessmentsSubmitted();
    usage.incrementWorkoutsStarted();
    usage.incrementWorkoutsCompleted();
    usage.incrementAssessmentsStarted();
    // The counter is read before the event loop has had a chance to run here, so it does not
    // depend on the posts having been answered.
    QCOMPARE(m.c.read(usageDataManagerProvider).assessmentsStarted(), 2);
    // Five increments make five posts, with the started event twice. Equal events are not merged
    // into one.
    QTRY_COMPARE(m.requestsTo("/api/v1/events").size(), 5);
    QStringList bodies;
    for (const RecordedRequest& r : m.requestsTo("/api/v1/events")) {
        QCOMPARE(r.header("Authorization"), QByteArray("Apikey k1"));
        QCOMPARE(r.header("content-type"), QByteArray("application/json; charset=utf-8"));
        bodies << QString::fromUtf8(r.body);
    }
    // Posted at once, not one after the other: they may arrive in any order.
    std::sort(bodies.begin(), bodies.end());
    const QString event = R"({"user_id":"u1","name":"%1","ref_type":null,"ref_id":null,"properties":null})";
    QCOMPARE(bodies,
             (QStringList{event.arg("assessment_started"), event.arg("assessment_started"), event.arg("assessment_submitted"),
                          event.arg("workout_completed"), event.arg("workout_started")}));

    // New keys: a new client, the counters from zero, the new user on the next event.
    QCOMPARE(m.getResult(m.keysFor(m.server.baseUrl(), "k2", "u2")), QStringLiteral("ok"));
    QCOMPARE(m.c.read(usageDataManagerProvider), UsageData{});
    m.c.notifier(usageDataManagerProvider).incrementWorkoutsStarted();
    // The server's record runs on across the change of keys, so the new event is the sixth. The
    // first five had already arrived, which makes last() the new one.
    QTRY_COMPARE(m.requestsTo("/api/v1/events").size(), 6);
    const RecordedRequest last = m.requestsTo("/api/v1/events").last();
    QCOMPARE(last.body,
             QByteArray(R"({"user_id":"u2","name":"workout_started","ref_type":null,"ref_id":null,"properties":null})"));
    QCOMPARE(last.header("Authorization"), QByteArray("Apikey k2"));
}

void TestBackendWiring::eventFailuresAreSwallowed_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::newRow("500") << true;
    QTest::newRow("unreachable") << false;
}

void TestBackendWiring::eventFailuresAreSwallowed()
{
    QFETCH(bool, reachable);
    Module m;
    // The 500 serves the reachable row. In the other row the keys point to a closed port and this
    // route is not used.
    m.server.on("POST", "/api/v1/events", TestReply::json(500, "down"));
    m.setKeys(reachable ? m.server.baseUrl() : QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort()), "k",
              "u");
    m.c.notifier(usageDataManagerProvider).incrementAssessmentsSubmitted();
    QCOMPARE(m.c.read(usageDataManagerProvider).assessmentsSubmitted(), 1);
    // Only a server that can be reached records the attempt, so the other row has nothing to wait
    // for.
    if (reachable)
        QTRY_COMPARE(m.requestsTo("/api/v1/events").size(), 1);
    QTest::qWait(20); // the failed post finishes quietly
    // Read again once the failure has had time to come in: the count is not taken back when its
    // event is lost.
    QCOMPARE(m.c.read(usageDataManagerProvider).assessmentsSubmitted(), 1);
}

// No window is opened here, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(TestBackendWiring)
