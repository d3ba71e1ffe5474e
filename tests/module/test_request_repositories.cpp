// The workout and health-score repositories and the health-score controller against a real
// HTTP server on loopback, through the request client read from the container.
#include "test_request_repositories.h"

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/features/health_score/application/health_score_controller.h"
#include "zafi_components/src/features/health_score/data/health_score_repository.h"
#include "zafi_components/src/features/workout/data/workout_repository.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/request_envelope.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::RecordedRequest;
using zafi::test::TestReply;

namespace {

// Needs ZAFI_SOURCE_DIR in the environment. A file that cannot be opened gives an empty array
// instead of an error, which workoutRequests catches with its check on the payload.
QByteArray dataFile(const char* name)
{
    QFile file(qEnvironmentVariable("ZAFI_SOURCE_DIR") + "/tests/api/data/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The payload is pasted in as it stands, so it must already be JSON text. The "no success" row of
// workoutFailures_data cuts the success field out by its exact spelling; if the spacing here
// changes, that cut finds nothing and the row sends a successful envelope.
QByteArray success(const QByteArray& payload)
{
    return "{\"success\": true, \"result\": " + payload + "}";
}

// One module container on the test server's keys.
struct Module {
    // Declared before the container because members are destroyed in reverse order: the container
    // goes first, while the server it talks to still exists. The constructor also needs the
    // server's address for the first keys.
    test::TestHttpServer server;
    state::Container c;

    // The tests rely on these values: "k1" comes back in the expected "Apikey k1" header, and "u1"
    // is the user whose score controllerFollowsTheUser sees first.
    Module() { setKeys(server.baseUrl(), "k1", "u1"); }
    void setKeys(const QString& baseUrl, const QString& key, const QString& user)
    {
        // Key, user and address go in as one update, so a test that switches servers or users in
        // mid-run never has the new address paired with the old key.
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = key, .userId = user, .apiBaseUrl = baseUrl});
    }
    std::shared_ptr<IWorkoutRepository> workouts() { return c.read(workoutRepositoryProvider); }
};

// Null outside a running test row. Qt Test calls the _data functions before init, so those may use
// dataFile, success, flags and the operation maps, but must not touch this pointer.
std::unique_ptr<Module> m;

// The operations with fixed arguments, each answering a short description of its result.
using Run = std::function<QString(IWorkoutRepository&)>;
// The keys name the test rows and must match those of workoutPaths. The part up to the first space
// is the method name and the rest marks a variant, which workoutFailures_data relies on. An
// unknown key yields an empty function, whose call throws and shows up in outcome as "other: ".
const QMap<QString, Run>& workoutOperations()
{
    static const QMap<QString, Run> all{
        {"fetchEquipment",
         [](IWorkoutRepository& r) { return QString::number(awaitTask(r.fetchEquipment()).size()) + " pieces"; }},
        {"fetchTemplateAttributes",
         [](IWorkoutRepository& r) { return serializeToQString(json::value(awaitTask(r.fetchTemplateAttributes()).toJson())); }},
        {"getWorkoutFromAttributes",
         [](IWorkoutRepository& r) {
             // The order of these entries is part of the test: the matching row compares the raw
             // query string, which starts with duration and ends with the equipment entry, so
             // sorting them would fail it.
             const http::QueryParameters query{{"duration", "20"},
                                               {"area_of_body", "Upper body"},
                                               {"modality", "Strength"},
                                               {"user_id", "u1"},
                                               {"available_equipment[3]", "3"}};
             return "workout " + QString::number(awaitTask(r.getWorkoutFromAttributes(query)).id);
         }},
        {"getPregeneratedWorkouts",
         [](IWorkoutRepository& r) { return QString::number(awaitTask(r.getPregeneratedWorkouts("u1")).size()) + " templates"; }},
        {"getPregeneratedWorkouts recommended",
         [](IWorkoutRepository& r) {
             return QString::number(awaitTask(r.getPregeneratedWorkouts("u1", QStringLiteral("recommended"))).size()) +
                    " templates";
         }},
        {"getWorkout", [](IWorkoutRepository& r) { return "workout " + QString::number(awaitTask(r.getWorkout("a b", 42)).id); }},
    };
    return all;
}

// The path each operation must request. The 42 in the last one is the id that workoutOperations
// passes to getWorkout, while the two getPregeneratedWorkouts entries share a path and differ in
// their query alone.
const QMap<QString, QString>& workoutPaths()
{
    static const QMap<QString, QString> all{
        {"fetchEquipment", "/api/v1/exercises/equipment"},
        {"fetchTemplateAttributes", "/api/v1/workout_templates/attributes"},
        {"getWorkoutFromAttributes", "/api/v1/workout_templates/generate_workout_from_attributes"},
        {"getPregeneratedWorkouts", "/api/v1/workout_templates/list"},
        {"getPregeneratedWorkouts recommended", "/api/v1/workout_templates/list"},
        {"getWorkout", "/api/v1/workout_templates/42/generate_workout"},
    };
    return all;
}

// "ok: <description>", or the error's kind and message.
template <class F>
QString outcome(F&& f)
{
    // The call has to happen inside the try, so callers pass a lambda that does its awaiting
    // itself. Any std::exception that is not a GeneralError gets the "other: " prefix and so fails
    // the rows that expect "GeneralError: ".
    try {
        return "ok: " + f();
    } catch (const GeneralError& e) {
        return "GeneralError: " + e.message();
    } catch (const std::exception& e) {
        return QString("other: ") + e.what();
    }
}

// Builds a successful flags reply with ids and labels counted from 1: for 2 the labels are S1 and
// S2. For 0 the loop adds nothing and the result is an empty list.
QByteArray flags(int count)
{
    QByteArrayList items;
    // One arg call fills both places, since it replaces each occurrence of %1: the third item gets
    // id 3 and label "S3".
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral(R"({"body_segment_id": %1, "status": "RED", "label": "S%1"})").arg(i).toUtf8();
    return success("[" + items.join(',') + "]");
}

// Keeps the list's order, so comparing the text checks order as well as content. An empty list
// gives an empty text, hence the bare "ok: " expected for no flags.
QString labels(const QList<UserBodyFlag>& list)
{
    QStringList out;
    for (const UserBodyFlag& f : list)
        out << f.label;
    return out.join(',');
}

// The controller's state once its build has ended (or still loading after 5 s).
state::AsyncValue<HealthScoreState> settledController(state::Container& c)
{
    QDeadlineTimer deadline(5000);
    // qWait keeps the event loop turning between two reads; a blocking sleep would hold up the
    // work queued on this thread. On a timeout the value is still loading, and the callers' checks
    // for a value or an error then fail instead of the test hanging.
    while (c.read(healthScoreControllerProvider).isLoading() && !deadline.hasExpired())
        QTest::qWait(5);
    return c.read(healthScoreControllerProvider);
}

} // namespace

// Runs before every data row, not once per test function, so each row starts with an empty request
// log and counts such as "exactly one request" hold.
void TestRequestRepositories::init()
{
    m = std::make_unique<Module>();
}
// Qt Test calls this after a failed row too, so a check that returns early leaves no server or
// container behind for the next row.
void TestRequestRepositories::cleanup()
{
    m.reset();
}

// The payload is the bare result, wrapped by the test; the query is the encoded form as it goes
// over the wire; the expected text lacks the "ok: " that the test puts in front.
void TestRequestRepositories::workoutRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fetchEquipment") << "fetchEquipment"
                                    << QByteArray(R"([{"id": 3, "label": "Mat"}, {"id": 4, "label": "Band"}])") << QByteArray()
                                    << "2 pieces";
    QTest::newRow("fetchEquipment, none") << "fetchEquipment" << QByteArray("[]") << QByteArray() << "0 pieces";
    // The attributes are read and written back as compact JSON, then compared character by
    // character, so the order of the three keys counts.
    QTest::newRow("fetchTemplateAttributes")
        << "fetchTemplateAttributes"
        << QByteArray(R"({"Modality": ["Strength"], "Duration": [10, 20], "Area_of_body": ["Core"]})") << QByteArray()
        << R"({"Modality":["Strength"],"Duration":[10,20],"Area_of_body":["Core"]})";
    // A space must be sent as %20, not as a plus sign, and the brackets as %5B and %5D. The
    // "workout 42" comes from the id in the reply's data file.
    QTest::newRow("getWorkoutFromAttributes: the map in its order")
        << "getWorkoutFromAttributes" << dataFile("workout.json")
        << QByteArray("duration=20&area_of_body=Upper%20body&modality=Strength&user_id=u1&available_equipment%5B3%5D=3")
        << "workout 42";
    // The count depends on the data file: adding a template there changes what this row has to
    // expect.
    QTest::newRow("getPregeneratedWorkouts: user only")
        << "getPregeneratedWorkouts" << dataFile("workout_templates.json") << QByteArray("user_id=u1") << "2 templates";
    // An empty list is enough here, as the point of the row is the request: the tag follows the
    // user in the query.
    QTest::newRow("getPregeneratedWorkouts: user, then tags") << "getPregeneratedWorkouts recommended" << QByteArray("[]")
                                                              << QByteArray("user_id=u1&tags=recommended") << "0 templates";
    // The user "a b" goes into the query as a%20b, while the id appears in the path and not in the
    // query.
    QTest::newRow("getWorkout") << "getWorkout" << dataFile("workout.json") << QByteArray("user_id=a%20b") << "workout 42";
}

void TestRequestRepositories::workoutRequests()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, query);
    QFETCH(QString, expected);
    // An empty payload means that the data file was not read. Without this stop the envelope would
    // be broken JSON and the row would fail with a misleading parse error.
    QVERIFY(!payload.isEmpty());
    m->server.on("GET", workoutPaths().value(operation), TestReply::json(200, success(payload)));

    QCOMPARE(outcome([&] { return workoutOperations().value(operation)(*m->workouts()); }), "ok: " + expected);
    // Rules out repeated or additional requests, which the result alone would not reveal.
    QCOMPARE(m->server.requests().size(), 1);
    const RecordedRequest request = m->server.lastRequest();
    QCOMPARE(request.path, workoutPaths().value(operation));
    QCOMPARE(request.rawQuery, query);
    QCOMPARE(request.header("authorization"), QByteArray("Apikey k1"));
}

// Expected texts come without the "GeneralError: " prefix, because every row here must end in that
// error kind; workoutFailures adds it.
void TestRequestRepositories::workoutFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // the message; "~text" when it only needs to contain text

    for (const QString& op : workoutOperations().keys()) {
        // The fallback message names the method without the variant: "getPregeneratedWorkouts
        // recommended" must report "Error getPregeneratedWorkouts".
        const QString name = op.section(' ', 0, 0);
        QTest::addRow("%s: success false without a message", qPrintable(op))
            << op << 200 << QByteArray(R"({"success": false})") << "Error " + name;
    }
    QTest::newRow("the backend's message") << "getWorkout" << 200
                                           << QByteArray(
                                                  R"({"success": false, "result": null, "error_message": "No template 42"})")
                                           << "No template 42";
    // A null message counts as none, so the fallback text is used as if the field were absent.
    QTest::newRow("a null message") << "getWorkout" << 200 << QByteArray(R"({"success": false, "error_message": null})")
                                    << "Error getWorkout";
    QTest::newRow("no success") << "getWorkout" << 200 << success("{}").replace("\"success\": true, ", "") << "~success";
    // The flag must be a JSON boolean; the text "true" is an error that mentions the field, not a
    // success.
    QTest::newRow("success as a text") << "getWorkout" << 200 << QByteArray(R"({"success": "true", "result": {}})") << "~success";
    QTest::newRow("body not an object") << "fetchEquipment" << 200 << QByteArray("[]") << "~expected an object";
    QTest::newRow("body not JSON") << "fetchEquipment" << 200 << QByteArray("{oops") << "~not JSON";
    // One bad entry fails the whole list, and the error says where: the second template has index
    // 1, hence "[1].modality".
    QTest::newRow("one template lacks its modality")
        << "getPregeneratedWorkouts" << 200
        << success(R"([{"id": 1, "name": "a", "num_exercises": 1, "modality": "M", "duration": 5},
                                                          {"id": 2, "name": "b", "num_exercises": 1, "duration": 5}])")
        << "~[1].modality";
    // The status decides before the envelope does: this same body gives "Error getWorkout" under
    // status 200, but a message about the status under 500.
    QTest::newRow("HTTP 500 like success false")
        << "getWorkout" << 500 << QByteArray(R"({"success": false})") << "~returned status 500";
}

void TestRequestRepositories::workoutFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // This answers whatever path is asked for, so the rows check the error handling alone; the
    // paths are covered by workoutRequests.
    m->server.otherwise(TestReply::json(status, body));
    const QString result = outcome([&] { return workoutOperations().value(operation)(*m->workouts()); });
    if (expected.startsWith('~')) {
        QVERIFY2(result.startsWith("GeneralError: ") && result.contains(expected.mid(1)), qPrintable(result));
    } else {
        QCOMPARE(result, "GeneralError: " + expected);
    }
}

void TestRequestRepositories::workoutReadsTheKeysOfTheMoment()
{
    // Both servers give the same good answer, so a request sent to the old one would not fail by
    // itself. It would show in the request count of zero checked further down.
    m->server.otherwise(TestReply::json(200, success("[]")));
    // Taken before the keys change, so the test proves that a repository already in someone's
    // hands follows the new keys without being read again.
    const std::shared_ptr<IWorkoutRepository> repository = m->workouts();
    test::TestHttpServer other;
    other.otherwise(TestReply::json(200, success("[]")));
    // Changed and used in the same turn: the next request already goes out with the new keys.
    m->setKeys(other.baseUrl() + "/v2", "k2", "u2");
    QVERIFY(awaitTask(repository->fetchEquipment()).isEmpty());
    QCOMPARE(m->c.read(workoutRepositoryProvider), repository); // kept for the life of the module
    QCOMPARE(m->server.requests().size(), 0);
    // The base address may carry a path of its own: "/v2" stays in front of the usual request
    // path.
    QCOMPARE(other.lastRequest().path, QStringLiteral("/v2/api/v1/exercises/equipment"));
    QCOMPARE(other.lastRequest().header("authorization"), QByteArray("Apikey k2"));

    // A transport failure is the same one error kind.
    m->setKeys(QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort()), "k", "u");
    // The same repository again, now pointed at a port where nothing listens. Only the prefix is
    // compared afterwards, which leaves the wording of the transport error open.
    const QString result = outcome([&] { return QString::number(awaitTask(repository->fetchEquipment()).size()); });
    QVERIFY2(result.startsWith("GeneralError: "), qPrintable(result));
}

// Successes and failures are mixed here, so the expected text includes its "ok: " or
// "GeneralError: " prefix, unlike in workoutFailures_data. A leading "~" again asks for a
// GeneralError that contains the rest.
void TestRequestRepositories::healthScoreAnswers_data()
{
    QTest::addColumn<bool>("score"); // the score call, or the flags call
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("score") << true << 200 << success(R"({"movement_health_score": 73})") << "ok: 73";
    // A missing score and a null score both count as 0, whereas the text "73" two rows on is an
    // error and is not converted to a number.
    QTest::newRow("score: empty result") << true << 200 << success("{}") << "ok: 0";
    QTest::newRow("score: null") << true << 200 << success(R"({"movement_health_score": null})") << "ok: 0";
    QTest::newRow("score: a text") << true << 200 << success(R"({"movement_health_score": "73"})")
                                   << "GeneralError: movement_health_score: expected an integer, found a text";
    QTest::newRow("score: the backend's message")
        << true << 200 << QByteArray(R"({"success": false, "error_message": "no user"})") << "GeneralError: no user";
    QTest::newRow("score: no message") << true << 200 << QByteArray(R"({"success": false})")
                                       << "GeneralError: Error getUserHealthScore";
    QTest::newRow("flags") << false << 200 << flags(2) << "ok: S1,S2";
    QTest::newRow("flags: none") << false << 200 << success("[]") << "ok: ";
    QTest::newRow("flags: no message") << false << 200 << QByteArray(R"({"success": false})")
                                       << "GeneralError: Error getUserBodyFlags";
    // One flag without a label fails the whole call, and the message gives its index, here 0.
    QTest::newRow("flags: one without a label") << false << 200 << success(R"([{"body_segment_id": 1, "status": "RED"}])")
                                                << "GeneralError: [0].label: expected a text, found no value";
    QTest::newRow("flags: 404") << false << 404 << QByteArray(R"({"success": false})") << "~returned status 404";
}

void TestRequestRepositories::healthScoreAnswers()
{
    QFETCH(bool, score);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // Every path gets this answer, so a call to the wrong address would still succeed; the path
    // comparison at the end is what catches it.
    m->server.otherwise(TestReply::json(status, body));
    const std::shared_ptr<IHealthScoreRepository> repository = m->c.read(healthScoreRepositoryProvider);
    const QString result = outcome([&] {
        // Both branches use a user with a space, so one query check, user_id=a%20b, serves the
        // score call and the flags call alike.
        return score ? QString::number(awaitTask(repository->getUserHealthScore("a b")))
                     : labels(awaitTask(repository->getUserBodyFlags("a b")));
    });
    if (expected.startsWith('~'))
        QVERIFY2(result.startsWith("GeneralError: ") && result.contains(expected.mid(1)), qPrintable(result));
    else
        QCOMPARE(result, expected);
    const RecordedRequest request = m->server.lastRequest();
    QCOMPARE(request.path,
             score ? QStringLiteral("/api/v1/movement_health/score") : QStringLiteral("/api/v1/body_segments/user_body_flags"));
    QCOMPARE(request.rawQuery, QByteArray("user_id=a%20b"));
    QCOMPARE(request.header("authorization"), QByteArray("Apikey k1"));
}

// Only the label differs between rows; the bodies and the expected results stay the same.
void TestRequestRepositories::healthScoreWhateverTheContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("text/plain") << QByteArray("text/plain");
    QTest::newRow("text/html") << QByteArray("text/html; charset=utf-8");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("octet-stream") << QByteArray("application/octet-stream");
}

// Servers that label the envelope wrongly still deliver it: the body is read as JSON.
void TestRequestRepositories::healthScoreWhateverTheContentType()
{
    QFETCH(QByteArray, contentType);
    m->server.on("GET", "/api/v1/movement_health/score",
                 TestReply::text(200, success(R"({"movement_health_score": 73})"), contentType));
    m->server.on("GET", "/api/v1/body_segments/user_body_flags", TestReply::text(200, flags(2), contentType));
    const std::shared_ptr<IHealthScoreRepository> repository = m->c.read(healthScoreRepositoryProvider);
    QCOMPARE(outcome([&] { return QString::number(awaitTask(repository->getUserHealthScore("u1"))); }), QStringLiteral("ok: 73"));
    QCOMPARE(outcome([&] { return labels(awaitTask(repository->getUserBodyFlags("u1"))); }), QStringLiteral("ok: S1,S2"));
}

// The counts sit on both sides of the limit: four flags are still shown in full, while five are
// cut to three, so a shortened list always hides at least two.
void TestRequestRepositories::controllerShortensTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shortList");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("four: all of them") << 4 << "S1,S2,S3,S4";
    QTest::newRow("five: the first three") << 5 << "S1,S2,S3";
    QTest::newRow("seven: the first three") << 7 << "S1,S2,S3";
}

void TestRequestRepositories::controllerShortensTheList()
{
    QFETCH(int, count);
    QFETCH(QString, shortList);
    m->server.on("GET", "/api/v1/movement_health/score", TestReply::json(200, success(R"({"movement_health_score": 61})")));
    m->server.on("GET", "/api/v1/body_segments/user_body_flags", TestReply::json(200, flags(count)));
    // Has to stay open until the end of the test. The controller is discarded once its page
    // closes, as controllerFollowsTheUser shows, and the list switching below needs the same
    // controller.
    state::Subscription page = m->c.listen(healthScoreControllerProvider, [] {});

    const state::AsyncValue<HealthScoreState> value = settledController(m->c);
    QVERIFY(value.hasValue() && !value.hasError());
    QCOMPARE(value.value().score, 61);
    // The total counts the flags before shortening: with seven flags the list holds S1 to S3 and
    // the total stays 7.
    QCOMPARE(value.value().totalBodyFlags, count);
    QCOMPARE(labels(value.value().userBodyFlags), shortList);
    // Score first, then the flags.
    QCOMPARE(m->server.requests().size(), 2);
    QCOMPARE(m->server.requests()[0].path, QStringLiteral("/api/v1/movement_health/score"));

    auto& controller = m->c.notifier(healthScoreControllerProvider);
    QCOMPARE(controller.originalUserBodyFlags().size(), count);
    controller.setList(true);
    // Compares the whole state, so switching to the full list must leave the score and the total
    // as they were.
    QCOMPARE(m->c.read(healthScoreControllerProvider).value(),
             (HealthScoreState{.score = 61, .userBodyFlags = controller.originalUserBodyFlags(), .totalBodyFlags = count}));
    // Going back must give the same short list as after loading, which shows that the full list is
    // kept apart and not overwritten by the switch.
    controller.setList(false);
    QCOMPARE(labels(m->c.read(healthScoreControllerProvider).value().userBodyFlags), shortList);
    QCOMPARE(m->server.requests().size(), 2); // switching lists fetches nothing
    QVERIFY(m->c.read(healthScoreControllerProvider).value().toString().startsWith("HealthScoreState(score: 61, "));
}

// The last column shows how far the controller got: a failed score stops it after one request,
// while failed flags mean that the score had already been fetched.
void TestRequestRepositories::controllerFailures_data()
{
    QTest::addColumn<int>("scoreStatus");
    QTest::addColumn<QByteArray>("flagsBody");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests");
    QTest::newRow("score fails: no flags request") << 500 << flags(2) << "~returned status 500" << 1;
    QTest::newRow("flags fail") << 200 << QByteArray(R"({"success": false, "error_message": "flags down"})") << "flags down" << 2;
}

void TestRequestRepositories::controllerFailures()
{
    QFETCH(int, scoreStatus);
    QFETCH(QByteArray, flagsBody);
    QFETCH(QString, message);
    QFETCH(int, requests);
    // The body holds a valid score even in the row with status 500, so the failure there can come
    // from the status alone.
    m->server.on("GET", "/api/v1/movement_health/score",
                 TestReply::json(scoreStatus, success(R"({"movement_health_score": 5})")));
    m->server.on("GET", "/api/v1/body_segments/user_body_flags", TestReply::json(200, flagsBody));
    state::Subscription page = m->c.listen(healthScoreControllerProvider, [] {});
    const state::AsyncValue<HealthScoreState> value = settledController(m->c);
    QVERIFY(value.hasError());
    const QString text = value.errorMessage();
    QVERIFY2(message.startsWith('~') ? text.contains(message.mid(1)) : text == message, qPrintable(text));
    QCOMPARE(m->server.requests().size(), requests);
    // Switching lists must not turn the error into a state with data, so the error has to be there
    // still afterwards.
    m->c.notifier(healthScoreControllerProvider).setList(true); // no data: nothing happens
    QVERIFY(m->c.read(healthScoreControllerProvider).hasError());
}

void TestRequestRepositories::controllerFollowsTheUser()
{
    // The score tells which user was asked for: 2 for u2 and 1 for any other query. A result left
    // over from the first user therefore cannot pass for the second one's.
    m->server.on("GET", "/api/v1/movement_health/score", [](const RecordedRequest& r) {
        return TestReply::json(
            200, success(r.rawQuery == "user_id=u2" ? R"({"movement_health_score": 2})" : R"({"movement_health_score": 1})"));
    });
    m->server.on("GET", "/api/v1/body_segments/user_body_flags", TestReply::json(200, flags(1)));
    state::Subscription page = m->c.listen(healthScoreControllerProvider, [] {});
    QCOMPARE(settledController(m->c).value().score, 1);

    // Address and key stay the same, so the change of user alone must cause the rebuild.
    m->setKeys(m->server.baseUrl(), "k1", "u2");
    // Checked before any waiting: if the old value were still there, settledController would
    // return at once with the first user's score.
    QVERIFY(m->c.read(healthScoreControllerProvider).isLoading());
    QCOMPARE(settledController(m->c).value().score, 2);
    // The flags request comes last, so this shows that the second call of the rebuild used the new
    // user too.
    QCOMPARE(m->server.lastRequest().rawQuery, QByteArray("user_id=u2"));

    // Closing the page discards it: opening it again fetches again.
    page.close();
    m->c.flush();
    // Asks whether the controller exists instead of reading it, since a read could build it again.
    QVERIFY(!m->c.exists(healthScoreControllerProvider));
}

// Starts the tests with a core application: they need its event loop for the network traffic, but
// no window system.
QTEST_GUILESS_MAIN(TestRequestRepositories)
