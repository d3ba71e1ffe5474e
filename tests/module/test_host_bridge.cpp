// The host bridge: "getResult" in all its forms, the usage counters and the exit report.
#include "test_host_bridge.h"
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/host_keys.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_platform/src/channel/in_process_channel.h"

using namespace zafi;

namespace {

// Counts the requests to close the view, which is how the tests see that the module has ended.
// Orientation and status bar calls are accepted and dropped.
struct RecordingUi : SystemUi {
    int closes = 0;
    void lockPortrait() override { }
    void setStatusBarColor(const QColor&) override { }
    void closeView() override { ++closes; }
};

// A module container wired to an in-process host, with a scripted theme backend.
struct Bridge {
    // The callbacks below capture `this`, so a Bridge has to stay where it was built. Members are
    // destroyed in reverse order: the container goes first, while the channel and the fields its
    // callbacks use still exist.
    InProcessChannel pipe;
    // Shared with the container, so a test can keep its own pointer and read the count after the
    // module is gone.
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    // What the theme request answers: a JSON text, or "throw" for a failed request.
    QString themeAnswer = "{}";
    // Tells whether a "getResult" asked the backend for a theme at all; it goes up before the
    // delay and before any failure.
    int themeRequests = 0;
    // Looked at when a request starts. Changing it later does not affect a request that is already
    // waiting.
    int themeDelayMs = 0;
    // How long the host takes to answer "receiveResult".
    int reportAnswerDelayMs = 0;
    QStringList events; // "user:event"
    QStringList received;
    // Held by pointer so that a test can destroy the module early and leave the host's side of the
    // channel running.
    std::unique_ptr<state::Container> c;

    Bridge()
    {
        // Everything that would reach the platform or the network is replaced before the container
        // exists, so no provider can be built with the real one.
        std::vector<state::Override> o;
        o.push_back(hostChannelProvider.overrideWithValue(std::shared_ptr<HostChannel>(pipe.moduleEnd())));
        o.push_back(systemUiProvider.overrideWithValue(std::shared_ptr<SystemUi>(ui)));
        // The delay comes before the answer is looked at, so a request that waits uses the value
        // `themeAnswer` has when the wait ends, not the one it had at the start.
        o.push_back(themeFetcherProvider.overrideWithValue(ThemeFetcher([this](QString, QString) -> QCoro::Task<json::value> {
            ++themeRequests;
            if (themeDelayMs > 0) {
                QTimer t;
                t.setSingleShot(true);
                t.start(themeDelayMs);
                co_await t;
            }
            // Thrown inside the coroutine, so the module meets it where it awaits the theme, as it
            // would a failed request.
            if (themeAnswer == QLatin1String("throw"))
                throw std::runtime_error("theme request failed");
            const json::value v = json::parse(themeAnswer.toStdString());
            co_return v;
        })));
        o.push_back(userEventPosterProvider.overrideWithValue(
            UserEventPoster([this](const QString& user, const QString& event) { events.append(user + ':' + event); })));
        // The provider read next is wanted for its effect and not its value: building it connects
        // the module to the channel, and without it no "getResult" would be handled.
        c = std::make_unique<state::Container>(std::move(o));
        (void)c->read(invokeMethodChannelProvider);
        // Plays the host's side. The report is recorded before the delay starts, so a test can see
        // that it has arrived while the module still waits for the answer. Other calls are
        // answered with null at once.
        pipe.hostEnd()->setMethodCallHandler([this](MethodCall call) -> QCoro::Task<json::value> {
            if (call.method == QLatin1String("receiveResult")) {
                received.append(toQString(call.arguments.as_string()));
                if (reportAnswerDelayMs > 0) {
                    QTimer t;
                    t.setSingleShot(true);
                    t.start(reportAnswerDelayMs);
                    co_await t;
                }
            }
            co_return json::value();
        });
    }

    // Sends "getResult" and says how it was answered: "ok" or "error".
    QString getResult(const json::value& argument)
    {
        // waitFor runs an event loop until the task ends, so the timers of the theme request can
        // fire meanwhile. The channel and the argument are passed by value and live in the
        // coroutine itself, not in captures of a temporary lambda.
        return QCoro::waitFor([](std::shared_ptr<HostChannel> host, json::value arg) -> QCoro::Task<QString> {
            try {
                const json::value r = co_await host->invokeMethod(QStringLiteral("getResult"), std::move(arg));
                // A success carries no value. Anything else than null is spelled out, so comparing
                // with "ok" also checks that nothing was returned.
                co_return r.is_null() ? QStringLiteral("ok") : QStringLiteral("result ") + serializeToQString(r);
            } catch (const MethodCallError&) {
                // Just the channel's own error type counts as an answer; another exception leaves
                // waitFor and fails the test.
                co_return QStringLiteral("error");
            }
        }(pipe.hostEnd(), argument));
    }
    // The host sends its keys as a JSON string whose content is JSON text, not as an object. This
    // overload wraps such a text; the one above also takes arguments of the wrong type.
    QString getResult(const char* text) { return getResult(json::value(text)); }
    ModuleKeys keys() { return c->read(moduleKeysManagerProvider); }
    UsageData usage() { return c->read(usageDataManagerProvider); }
};

// The least that works without a "theme": base URL and API key are required then. Nothing connects
// to the address, because the theme fetcher is replaced.
const char* kMinimal = R"({"apiBaseUrl": "http://127.0.0.1:1", "apiKey": "k1", "userId": "u1"})";

} // namespace

void TestHostBridge::minimalKeysFetchTheTheme()
{
    Bridge b;
    b.themeAnswer = "{}"; // a backend without a theme (404) counts as an empty one
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    const ModuleKeys k = b.keys();
    // No theme was sent, so it was requested, and once only.
    QCOMPARE(b.themeRequests, 1);
    QCOMPARE(k.apiKey(), QStringLiteral("k1"));
    QCOMPARE(k.userId(), QStringLiteral("u1"));
    QCOMPARE(k.apiBaseUrl(), QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(k.startingPage(), QStringLiteral("directory"));
    // Set but empty, which is not the same as unset: the optional holds an object after the fetch
    // even when the backend had nothing to give.
    QCOMPARE(k.textTheme(), std::optional<json::object>(json::object()));
    QCOMPARE(k.colorTheme(), std::optional<json::object>(json::object()));
    QCOMPARE(k.dashboardItems(), std::optional<QStringList>(defaultDashboardItems()));
}

// The text styles are read before the colours, and reading stops at the first part that does not
// fit. Bad colours therefore leave {"a":1} in place, while bad text styles also cost the good
// colours {"b":2}.
void TestHostBridge::themeFetchOutcomes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("textStyles");
    QTest::addColumn<QString>("colors");
    // The debug line that says why the theme was not used (empty: none).
    QTest::addColumn<QString>("lost");
    QTest::newRow("failed request") << "throw"
                                    << "{}"
                                    << "{}"
                                    << "theme request failed";
    QTest::newRow("not an object") << "[1,2]"
                                   << "{}"
                                   << "{}"
                                   << "the theme is not an object";
    QTest::newRow("both maps") << R"({"text_styles": {"a": 1}, "colors": {"b": 2}})"
                               << R"({"a":1})"
                               << R"({"b":2})"
                               << "";
    QTest::newRow("colours not an object keep the text styles") << R"({"text_styles": {"a": 1}, "colors": "red"})"
                                                                << R"({"a":1})"
                                                                << "{}"
                                                                << R"("colors" is not an object)";
    QTest::newRow("text styles not an object stop before the colours") << R"({"text_styles": 3, "colors": {"b": 2}})"
                                                                       << "{}"
                                                                       << "{}"
                                                                       << R"("text_styles" is not an object)";
}

void TestHostBridge::themeFetchOutcomes()
{
    QFETCH(QString, answer);
    QFETCH(QString, textStyles);
    QFETCH(QString, colors);
    QFETCH(QString, lost);
    // The reason is logged at debug level, so the category is switched on for this test. The guard
    // puts the rules back even when a failed comparison returns early.
    QLoggingCategory::setFilterRules(QStringLiteral("zafi.components.debug=true"));
    const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // Has to be registered before the call. An expected message that does not come fails the test,
    // so this checks the log line as well as silencing it.
    if (!lost.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("the theme was not read: " + QRegularExpression::escape(lost)));
    Bridge b;
    b.themeAnswer = answer;
    // Losing the theme is no failure of the call: the other keys apply and the host gets a normal
    // answer.
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    QCOMPARE(serializeToQString(*b.keys().textTheme()), textStyles);
    QCOMPARE(serializeToQString(*b.keys().colorTheme()), colors);
}

void TestHostBridge::sentThemeSkipsTheBackend()
{
    Bridge b;
    // The first call sends no theme and fetches this one, which gives the later calls something to
    // keep.
    b.themeAnswer = R"({"text_styles": {"a": 1}, "colors": {"b": 2}})";
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    // An empty theme object: no request, and both maps stay as they were.
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://x", "apiKey": "k", "userId": "u", "theme": {}})"), QStringLiteral("ok"));
    QCOMPARE(b.themeRequests, 1);
    QCOMPARE(serializeToQString(*b.keys().textTheme()), QStringLiteral(R"({"a":1})"));
    QCOMPARE(serializeToQString(*b.keys().colorTheme()), QStringLiteral(R"({"b":2})"));
    // A theme without "apiKey": no error, the key becomes empty.
    QCOMPARE(b.getResult(R"({"userId": "u", "theme": {"colors": {"c": 3}}})"), QStringLiteral("ok"));
    QCOMPARE(b.keys().apiKey(), QString());
    QCOMPARE(b.keys().apiBaseUrl(), QStringLiteral("http://x")); // absent: kept
    // The maps are replaced one by one: the colours sent take the place of {"b":2} as a whole, and
    // the text styles, not sent, keep theirs.
    QCOMPARE(serializeToQString(*b.keys().colorTheme()), QStringLiteral(R"({"c":3})"));
    QCOMPARE(serializeToQString(*b.keys().textTheme()), QStringLiteral(R"({"a":1})"));
}

// The quoted rows parse to a string holding JSON text, as the host sends it; the first two are
// other types altogether. Rows about a single bad key carry a "theme", since without one the
// missing base URL and API key would already be an error and hide what the row is about.
void TestHostBridge::failuresAnswerAnErrorAndKeepTheKeys_data()
{
    QTest::addColumn<QString>("argument"); // JSON of the argument itself
    QTest::newRow("not a text") << R"({"apiKey": "k"})";
    QTest::newRow("a number") << "5";
    QTest::newRow("not JSON") << R"("{nope")";
    QTest::newRow("not an object") << R"("[1]")";
    QTest::newRow("no base URL without a theme") << R"("{\"apiKey\": \"k\", \"userId\": \"u\"}")";
    QTest::newRow("no API key without a theme") << R"("{\"apiBaseUrl\": \"http://x\", \"userId\": \"u\"}")";
    QTest::newRow("base URL not a text") << R"("{\"apiBaseUrl\": 5, \"apiKey\": \"k\"}")";
    QTest::newRow("base URL not a URL") << R"("{\"apiBaseUrl\": \"http://[::1\", \"apiKey\": \"k\"}")";
    QTest::newRow("assessment id as a text") << R"("{\"theme\": {}, \"assessmentId\": \"7\"}")";
    QTest::newRow("relief id as a double") << R"("{\"theme\": {}, \"reliefId\": 1.5}")";
    QTest::newRow("user id not a text") << R"("{\"theme\": {}, \"userId\": 3}")";
    QTest::newRow("flag not a truth value") << R"("{\"theme\": {}, \"isAppBarTransparent\": \"yes\"}")";
    QTest::newRow("dashboard item not a text") << R"("{\"theme\": {}, \"dashboard_items\": [\"minis\", 2]}")";
    QTest::newRow("categories not an array") << R"("{\"theme\": {}, \"workout_categories\": {}}")";
    QTest::newRow("theme not an object") << R"("{\"theme\": \"dark\"}")";
    QTest::newRow("colours not an object") << R"("{\"theme\": {\"colors\": [1]}}")";
}

void TestHostBridge::failuresAnswerAnErrorAndKeepTheKeys()
{
    QFETCH(QString, argument);
    Bridge b;
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    // Raised to 1 first, so the reset at the end can be told from a counter that was 0 all along.
    b.c->notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    QCOMPARE(b.usage().assessmentsStarted(), 1);
    const ModuleKeys before = b.keys();
    QCOMPARE(b.getResult(json::parse(argument.toStdString())), QStringLiteral("error"));
    // A call applies whole or not at all: a bad value at the end must not leave earlier keys of
    // the same text changed.
    QCOMPARE(b.keys(), before);
    QCOMPARE(b.usage(), UsageData{}); // reset before anything was read
}

// The rows sit on both sides of the int limits: 2147483647 is taken, 2147483648 is not. 2^64 - 1
// does not even fit a signed 64-bit number and must still be called out of range, while a fraction
// or a text gets the message about the type.
void TestHostBridge::integerKeysSayWhatIsWrong_data()
{
    QTest::addColumn<QString>("value"); // JSON text of "assessmentId"
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("largest int") << "2147483647" << QString();
    QTest::newRow("smallest int") << "-2147483648" << QString();
    QTest::newRow("2^31") << "2147483648"
                          << R"("assessmentId" is out of range)";
    QTest::newRow("-2^31 - 1") << "-2147483649"
                               << R"("assessmentId" is out of range)";
    QTest::newRow("2^40") << "1099511627776"
                          << R"("assessmentId" is out of range)";
    QTest::newRow("2^64 - 1") << "18446744073709551615"
                              << R"("assessmentId" is out of range)";
    QTest::newRow("a fraction") << "1.5"
                                << R"("assessmentId" must be an integer)";
    QTest::newRow("a text") << R"("7")"
                            << R"("assessmentId" must be an integer)";
}

void TestHostBridge::integerKeysSayWhatIsWrong()
{
    QFETCH(QString, value);
    QFETCH(QString, message);
    // The value goes in unquoted, so the row decides its JSON type: 1.5 becomes a number, "7" with
    // its quotes a string.
    const std::string keys = R"({"theme": {}, "assessmentId": )" + value.toStdString() + "}";
    QString error;
    try {
        // Calls the reader directly, without container or channel, because the message itself is
        // under test.
        const HostKeys read = readHostKeys(json::value(keys.c_str()));
        QCOMPARE(read.update.assessmentId, std::optional<int>(value.toInt()));
    } catch (const MethodCallError& e) {
        error = e.message();
    }
    // Reached on both paths. An accepted value leaves `error` empty, which matches the empty
    // message of its row.
    QCOMPARE(error, message);
}

void TestHostBridge::keysApplyAsTheHostSays()
{
    Bridge b;
    // Sets nearly every key to something other than its default, so the second call shows which
    // ones survive being left out.
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://a", "apiKey": "k", "userId": "u", "startingPage": "minis",
        "assessmentId": 4, "reliefId": 2, "primaryColor": "#112233", "isAppBarTransparent": true,
        "fontFamily": "Lato", "workout_categories": [{"id": 1}], "dashboard_items": []})"),
             QStringLiteral("ok"));
    ModuleKeys k = b.keys();
    QCOMPARE(k.startingPage(), QStringLiteral("minis"));
    QCOMPARE(k.assessmentId(), std::optional<int>(4));
    QCOMPARE(k.reliefId(), std::optional<int>(2));
    QCOMPARE(k.primaryColor(), QStringLiteral("#112233"));
    QVERIFY(k.isAppBarTransparent());
    QCOMPARE(k.fontFamily(), QStringLiteral("Lato"));
    // An empty list is a choice of the host and is kept; it is not filled with the default items.
    QCOMPARE(k.dashboardItems(), std::optional<QStringList>(QStringList{}));
    QCOMPARE(serializeToQString(*k.workoutCategories()), QStringLiteral(R"([{"id":1}])"));

    // Absent values keep theirs, except the ones that are always replaced.
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://a", "apiKey": "k2", "assessmentId": null})"), QStringLiteral("ok"));
    // A null counts as absent, so the assessment id stays 4, like the starting page and the
    // colour.
    k = b.keys();
    QCOMPARE(k.startingPage(), QStringLiteral("minis"));
    QCOMPARE(k.assessmentId(), std::optional<int>(4));
    QCOMPARE(k.primaryColor(), QStringLiteral("#112233"));
    QVERIFY(k.isAppBarTransparent());
    // These are taken from each call as it stands: the user id was left out and becomes empty, the
    // items return to the defaults and the categories to an empty array.
    QCOMPARE(k.userId(), QString());
    QCOMPARE(k.apiKey(), QStringLiteral("k2"));
    QCOMPARE(k.dashboardItems(), std::optional<QStringList>(defaultDashboardItems()));
    QCOMPARE(serializeToQString(*k.workoutCategories()), QStringLiteral("[]"));
}

void TestHostBridge::aCallThatEmptiesSetKeysWarns_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The keys the warning names; empty: no warning.
    QTest::addColumn<QString>("emptied");
    // Sets the three keys that a later call can empty by leaving them out. The base URL is not
    // among them, since it keeps its value when absent.
    const QString full =
        R"({"apiBaseUrl": "http://127.0.0.1:1", "apiKey": "k1", "userId": "u1", "workout_categories": ["core"]})";
    // The "theme" makes the call valid without base URL and API key, so a host that only wants to
    // change a colour gets through and loses three keys. The warning lists them in this order.
    QTest::newRow("theme alone after the whole configuration") << full << R"({"primaryColor": "#112233", "theme": {}})"
                                                               << "apiKey, userId, workout_categories";
    QTest::newRow("the whole configuration again, with a theme")
        << full << R"({"apiBaseUrl": "http://127.0.0.1:1", "apiKey": "k1", "userId": "u1", "workout_categories": ["core"],
               "primaryColor": "#112233", "theme": {"colors": {}}})"
        << "";
    QTest::newRow("categories left out") << full << kMinimal << "workout_categories";
    // The second call leaves out just as much, but there was nothing to lose, so no warning may
    // come.
    QTest::newRow("nothing was set before") << R"({"theme": {}})"
                                            << R"({"primaryColor": "#112233", "theme": {}})"
                                            << "";
}

void TestHostBridge::aCallThatEmptiesSetKeysWarns()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, emptied);
    Bridge b;
    QCOMPARE(b.getResult(json::value(toJsonString(first))), QStringLiteral("ok"));
    // Armed after the first call, so it judges the second one alone. The pattern runs from the
    // start of the line to the comma behind the list, so a key too many or too few does not match.
    if (emptied.isEmpty())
        QTest::failOnWarning(QRegularExpression("emptied"));
    else
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\"getResult\" emptied %1, which the previous call set")
                                                    .arg(QRegularExpression::escape(emptied))));
    QCOMPARE(b.getResult(json::value(toJsonString(second))), QStringLiteral("ok"));
    // The rule stands: what the call left out is gone.
    if (emptied.contains("apiKey"))
        QCOMPARE(b.keys().apiKey(), QString());
}

// From the bare minimum to every key, built with the setters a C++ host would use. The last row
// holds an empty colour map: being set is what counts as sending a theme, not having something in
// it.
void TestHostBridge::keysBuiltInCxxArriveWhole_data()
{
    QTest::addColumn<ModuleKeys>("keys");
    ModuleKeys plain;
    plain.setApiBaseUrl("http://127.0.0.1:1");
    plain.setApiKey("k1");
    plain.setUserId("u1");
    QTest::newRow("backend and user only") << plain;
    ModuleKeys all = plain;
    all.setStartingPage("assessment");
    all.setAssessmentId(7);
    all.setReliefId(3);
    all.setPrimaryColor("#112233");
    all.setAppBarTransparent(true);
    all.setFontFamily("Inter");
    all.setLocale("de-AT");
    all.setWorkoutCategories(json::array{"core", "hips"});
    all.setDashboardItems(QStringList{"assessments"});
    all.setColorTheme(json::object{{"primary", "#445566"}});
    all.setTextTheme(json::object{{"bodyMedium", json::object{{"fontSize", 15}}}});
    QTest::newRow("every key and a theme") << all;
    ModuleKeys colorsOnly = plain;
    colorsOnly.setColorTheme(json::object{});
    QTest::newRow("a theme of colours alone") << colorsOnly;
}

void TestHostBridge::keysBuiltInCxxArriveWhole()
{
    QFETCH(ModuleKeys, keys);
    Bridge b;
    QTest::failOnWarning(QRegularExpression("emptied"));
    QCOMPARE(b.getResult(json::value(toJsonString(keys.toJson()))), QStringLiteral("ok"));
    // Sent twice on purpose: if toJson left out a key that is set, the second call would empty it
    // and the warning would fail the test.
    QCOMPARE(b.getResult(json::value(toJsonString(keys.toJson()))), QStringLiteral("ok"));
    ModuleKeys expected = keys;
    const bool themeSent = keys.colorTheme() || keys.textTheme();
    // One request per call when no theme is sent, so 2 for the two calls, and 0 as soon as either
    // map is set.
    QCOMPARE(b.themeRequests, themeSent ? 0 : 2);
    if (!themeSent) {
        expected.setColorTheme(json::object()); // what the backend's empty theme gives
        expected.setTextTheme(json::object());
    }
    if (!expected.workoutCategories())
        expected.setWorkoutCategories(json::array()); // none sent: stored as none
    // Compared as text so that a failure prints the fields of both records.
    QCOMPARE(b.keys().toDebugString(), expected.toDebugString());
}

void TestHostBridge::recordsCopyAsValues()
{
    // The keys and the report share their data between copies until one side changes; the
    // other keeps what it had, and equality and hashes go by value, not by the shared data.
    ModuleKeys keys;
    keys.setUserId("u1");
    ModuleKeys copy = keys;
    QCOMPARE(copy, keys);
    copy.setUserId("u2");
    QCOMPARE(keys.userId(), QStringLiteral("u1"));
    QVERIFY(copy != keys);
    // Set back to the old value, the copy has data of its own by now, and yet it must be equal and
    // hash alike.
    copy.setUserId("u1");
    QCOMPARE(copy, keys);
    QCOMPARE(qHash(copy), qHash(keys));

    UsageData usage;
    usage.setWorkoutsStarted(1);
    UsageData later = usage;
    later.setWorkoutsStarted(2);
    QCOMPARE(usage.workoutsStarted(), 1);
    QVERIFY(later != usage);
    later.setWorkoutsStarted(1);
    QCOMPARE(later, usage);
    QCOMPARE(qHash(later), qHash(usage));
}

// What a host gets when it reads the report back. Unknown names and missing counters are
// tolerated, but one counter that is negative, a text or a fraction rejects the whole report, so
// no partly read one comes out.
void TestHostBridge::usageReportReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<UsageData>>("usage");
    UsageData counted;
    counted.setAssessmentsStarted(3);
    counted.setAssessmentsSubmitted(1);
    counted.setWorkoutsStarted(2);
    counted.setWorkoutsCompleted(1);
    UsageData twoStarted;
    twoStarted.setAssessmentsStarted(2);
    QTest::newRow("as the module sends it") << counted.toJson() << std::optional(counted);
    QTest::newRow("unknown names skipped, missing counters 0")
        << R"({"assessmentsStarted": 2, "stepsWalked": 9})" << std::optional(twoStarted);
    QTest::newRow("not an object") << "[1]" << std::optional<UsageData>();
    QTest::newRow("not JSON") << "{assessmentsStarted" << std::optional<UsageData>();
    QTest::newRow("a counter below 0") << R"({"workoutsStarted": -1})" << std::optional<UsageData>();
    QTest::newRow("a counter as text") << R"({"workoutsStarted": "1"})" << std::optional<UsageData>();
    QTest::newRow("a counter as a fraction") << R"({"workoutsStarted": 1.5})" << std::optional<UsageData>();
}

void TestHostBridge::usageReportReadBack()
{
    QFETCH(QString, text);
    QFETCH(std::optional<UsageData>, usage);
    QCOMPARE(UsageData::fromJson(text), usage);
}

void TestHostBridge::workoutIdSelectsAWorkout()
{
    Bridge b;
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    const ModuleKeys before = b.keys();
    // The same keys as before plus "workoutId", so any difference in the stored keys could come
    // from that alone.
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://127.0.0.1:1", "apiKey": "k1", "userId": "u1", "workoutId": 31})"),
             QStringLiteral("ok"));
    // The id goes to a provider of its own as the selected workout and is not stored with the
    // keys.
    QCOMPARE(b.c->read(selectedWorkoutIdProvider), std::optional<int>(31));
    QCOMPARE(b.keys(), before);
    QCOMPARE(b.keys().workoutId(), std::nullopt);
}

void TestHostBridge::otherMethodsAreIgnored()
{
    Bridge b;
    const ModuleKeys before = b.keys();
    // An error answer would be thrown out of waitFor and fail the test, so reaching the comparison
    // shows that an unknown method is answered with a plain null.
    const QString answer = QCoro::waitFor([](std::shared_ptr<HostChannel> host) -> QCoro::Task<QString> {
        const json::value r = co_await host->invokeMethod(QStringLiteral("somethingElse"), json::value("x"));
        co_return serializeToQString(r);
    }(b.pipe.hostEnd()));
    QCOMPARE(answer, QStringLiteral("null"));
    QCOMPARE(b.keys(), before);
}

void TestHostBridge::lastFinishedGetResultWins()
{
    Bridge b;
    b.themeDelayMs = 100;
    // Started but not awaited: the call is left waiting for its theme while a second one overtakes
    // it.
    auto slow = b.pipe.hostEnd()->invokeMethod("getResult",
                                               json::value(R"({"apiBaseUrl": "http://a", "apiKey": "slow", "userId": "u"})"));
    QTest::qWait(20);
    // The slow request started its 100 ms timer during the wait of 20 ms, so this changes the
    // second request only.
    b.themeDelayMs = 0;
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://a", "apiKey": "fast", "userId": "u"})"), QStringLiteral("ok"));
    QCOMPARE(b.keys().apiKey(), QStringLiteral("fast"));
    QCoro::waitFor(std::move(slow));
    // The first call ends last and its keys replace the newer ones. The order of finishing
    // decides, not the order of sending.
    QCOMPARE(b.keys().apiKey(), QStringLiteral("slow"));
}

void TestHostBridge::countersEventsAndTheExitReport()
{
    Bridge b;
    QCOMPARE(b.getResult(kMinimal), QStringLiteral("ok"));
    auto& usage = b.c->notifier(usageDataManagerProvider);
    usage.incrementAssessmentsStarted();
    usage.incrementAssessmentsStarted();
    usage.incrementAssessmentsSubmitted();
    usage.incrementWorkoutsStarted();
    usage.incrementWorkoutsCompleted();
    b.c->notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    // One event per increment, in the order of the calls, each with the user set at that time.
    QCOMPARE(b.events, (QStringList{"u1:assessment_started", "u1:assessment_started", "u1:assessment_submitted",
                                    "u1:workout_started", "u1:workout_completed", "u1:assessment_started"}));
    QCOMPARE(b.usage().toDebugString(),
             QStringLiteral("UsageData(assessmentsStarted: 3, assessmentsSubmitted: 1, exercisesViewed: 0, "
                            "workoutsStarted: 1, workoutsCompleted: 1)"));

    // The close waits for the host's answer to the report: a host that ends in its close
    // callback has the report by then.
    b.reportAnswerDelayMs = 200;
    // Returns before the host has answered; the rest of the exit runs in the event loop.
    exitSDK(*b.c);
    QCOMPARE(b.ui->closes, 0);
    QTRY_COMPARE(b.received.size(), 1);
    // Half of the 200 ms the host takes: the report is there, its answer is not, so the view must
    // still be open.
    QTest::qWait(100);
    QCOMPARE(b.ui->closes, 0);
    QTRY_COMPARE(b.ui->closes, 1);
    QCOMPARE(
        b.received.first(),
        QStringLiteral(
            R"({"assessmentsStarted":3,"assessmentsSubmitted":1,"exercisesViewed":0,"workoutsStarted":1,"workoutsCompleted":1})"));

    // New keys: the counters start again, and events carry the new user.
    QCOMPARE(b.getResult(R"({"apiBaseUrl": "http://127.0.0.1:1", "apiKey": "k1", "userId": "u2"})"), QStringLiteral("ok"));
    QCOMPARE(b.usage(), UsageData{});
    b.c->notifier(usageDataManagerProvider).incrementWorkoutsStarted();
    QCOMPARE(b.events.last(), QStringLiteral("u2:workout_started"));
}

void TestHostBridge::userChangeRestartsTheCounters()
{
    Bridge b;
    // Counted without any keys set, so the user id then changes from its initial value to
    // "someone".
    b.c->notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    QCOMPARE(b.usage().assessmentsStarted(), 1);
    // The keys change outside a "getResult" (the counter watches the user id).
    b.c->notifier(moduleKeysManagerProvider).updateModuleKeys(ModuleKeysUpdate{.userId = "someone"});
    QCOMPARE(b.usage().assessmentsStarted(), 0);
}

void TestHostBridge::exitWithoutAHostGoesOn()
{
    Bridge b;
    // With an empty handler the host's end no longer answers, so sending the report fails.
    b.pipe.hostEnd()->setMethodCallHandler({});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the usage report did not reach the host"));
    exitSDK(*b.c);
    QTRY_COMPARE(b.ui->closes, 1); // the failed send is logged, and the view closes all the same
}

void TestHostBridge::moduleGoneBeforeTheAnswerClosesNothing()
{
    auto b = std::make_unique<Bridge>();
    b->reportAnswerDelayMs = 100;
    // Keeps the recorder alive on its own, independent of the container destroyed below.
    const std::shared_ptr<RecordingUi> ui = b->ui;
    exitSDK(*b->c);
    // Wait for the report first: the container has to go in the 100 ms between its arrival and the
    // host's answer.
    QTRY_COMPARE(b->received.size(), 1);
    b->c.reset(); // the host destroys the module while its answer is on the way
    // Twice the host's delay, so the answer has come by the time the count is read. The Bridge
    // itself stays alive, as the host's handler still uses its fields when it resumes.
    QTest::qWait(200);
    QCOMPARE(ui->closes, 0);
}

// No window is shown here, so an application object without a GUI is enough; it is still needed
// for the timers and event loops.
QTEST_GUILESS_MAIN(TestHostBridge)
