// The five resources of the resource client against a real HTTP server on loopback: what each
// operation sends, how it reads a good answer, the uniform failure texts, 404 handling and
// transport failures.
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/backend_operations.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/resources/assessments_resource.h"
#include "zafi_api/src/resources/configuration_resource.h"
#include "zafi_api/src/resources/events_resource.h"
#include "zafi_api/src/resources/prescriptions_resource.h"
#include "zafi_api/src/resources/relief_resource.h"
#include "zafi_api/src/zafi_api.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::RecordedRequest;
using zafi::test::TestReply;
using zafi::test::thrownBy;

namespace {

// Every resource-client operation of the backend table, run with fixed arguments (`key` the one that fills its
// path); the result described as compact JSON ("null" for nothing found, "done" for operations
// without a result).
struct Case {
    // Empty where the path has no placeholder. Where it is set it must equal the id that run
    // passes itself, because endpointOf() builds the expected path from this value while run sends
    // its own: getAssessment has 12 in both places.
    std::optional<qint64> key;
    // Takes the client by reference, so the client must live until the returned task has finished.
    // The lambdas stored here capture nothing, so their coroutines need no state from the function
    // object they were started through.
    std::function<QCoro::Task<QString>(const ZafiApi&)> run;
};

// Writes the records that were read back to JSON, so comparing this text checks the fields read
// and the defaults filled in at once. Key order counts, as the texts are compared as strings.
template <class Record>
QString describe(const QList<Record>& records)
{
    return serializeToQString(json::value(writeJsonList(records)));
}

// Maps "nothing found" to the text null. A found record is written as a JSON object, so the two
// outcomes can't be mistaken for each other.
template <class Record>
QString describe(const std::optional<Record>& record)
{
    if (!record)
        return QStringLiteral("null");
    // The theme comes back as a plain json::object, which has no toJson(). The choice has to be
    // made at compile time, since an ordinary if would need both branches to compile for each
    // type.
    if constexpr (std::is_same_v<Record, json::object>)
        return serializeToQString(json::value(*record));
    else
        return serializeToQString(json::value(record->toJson()));
}

// Built once, on the first call, and shared by the tests and the data functions. QMap hands out
// its keys in ascending order, and everyOperationOfTheTableIsRun() relies on that. Looking up an
// unknown name with value() gives an empty Case, whose run can't be called.
const QMap<QString, Case>& operations()
{
    static const QMap<QString, Case> all{
        {"getAssessments",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              const QList<Assessment> r = co_await api.assessmentsResource().getAssessments();
              const QString text = describe(r);
              co_return text;
          }}},
        {"getAssessment",
         {12,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // The id repeats the key above; if only one of them changes, the request goes to a
              // path other than the one endpointOf() expects.
              const std::optional<Assessment> r = co_await api.assessmentsResource().getAssessment(12);
              const QString text = describe(r);
              co_return text;
          }}},
        {"getAssessmenstDimensions",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // The result is one record, neither a list nor an optional, so neither describe()
              // overload fits and it is written out directly.
              const AssessmentsDimensions r = co_await api.assessmentsResource().getAssessmenstDimensions();
              const QString text = serializeToQString(json::value(r.toJson()));
              co_return text;
          }}},
        {"getUserAssessmentsValues",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // The blank shows the encoding of parameters: the rows below expect user_id=a%20b in
              // the raw query.
              const QString user = QStringLiteral("a b");
              const QList<UserAssessmentValue> r = co_await api.assessmentsResource().getUserAssessmentsValues(user);
              const QString text = describe(r);
              co_return text;
          }}},
        {"submitAssessmentValue",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // Covers both forms of a value: "5" carries a single text, "6" an object with a left
              // and a right side. A braced list of pairs that start with a string becomes a JSON
              // object, not an array.
              const json::object values{{"5", "3"}, {"6", {{"left_value", "1"}, {"right_value", "2"}}}};
              const QString user = QStringLiteral("u1");
              co_await api.assessmentsResource().submitAssessmentValue(values, user);
              // Reached only when the submission did not throw, so the text stands for success.
              co_return QStringLiteral("done");
          }}},
        {"getBodySegmentExercises",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              const QString user = QStringLiteral("u1");
              // Only the user id is passed here. The exclude_all_equipment=true that the expected
              // query contains is added by the resource itself.
              const QList<BodySegmentExercise> r = co_await api.prescriptionsResource().getBodySegmentExercises(user);
              const QString text = describe(r);
              co_return text;
          }}},
        {"getPrescribedExercise",
         {7,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              const std::optional<PrescribedExercise> r = co_await api.prescriptionsResource().getPrescribedExercise(7);
              const QString text = describe(r);
              co_return text;
          }}},
        {"nextPage",
         {3,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // A second answer for 12 replaces the first in place.
              const ReliefAnswers answers{{"12", "3"}, {"15", "1"}, {"12", "4"}};
              // The two numbers differ so that swapping them shows: 4 is expected as current_node
              // in the body, 3 in the path as the key of this case.
              const ReliefResponse r = co_await api.reliefResource().nextPage(answers, 4, 3);
              const QString text = serializeToQString(json::value(r.toJson()));
              co_return text;
          }}},
        {"submitEvent",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              // The fields left out are expected in the request as explicit nulls (ref_type,
              // ref_id, properties), not as missing keys.
              const UserEvent event{.userId = "u", .name = "workout_started"};
              co_await api.eventsResource().submitEvent(event);
              co_return QStringLiteral("done");
          }}},
        {"getTheme",
         {std::nullopt,
          [](const ZafiApi& api) -> QCoro::Task<QString> {
              const std::optional<json::object> r = co_await api.configurationResource().getTheme();
              const QString text = describe(r);
              co_return text;
          }}},
    };
    return all;
}

// What the table says of an operation, with the key of its run filled in.
struct Endpoint {
    // Spelled as the test server records it, so it serves both for registering a reply and for
    // checking the request.
    QByteArray method;
    QString path;
    // The text failure messages begin with. It is not always the method and path sent: for
    // getAssessment it is GET /assessments/12 while the request goes to /api/v1/assessments/12.
    QString subject;
    // False for the two submit operations, which succeed on the status alone;
    // unreadableAnswers_data() skips them for that reason.
    bool readsBody;
    // True where a 404 gives an empty result. It decides whether an operation gets a 404 row in
    // unexpectedStatus_data() or a row in notFoundIsNothing_data().
    bool notFoundIsNothing;
};

// Joins the production table with the key of the matching Case, so the expectations about path,
// subject and 404 handling follow the table. The table's own contents are pinned down in
// test_zafi_api.cpp, not here. The name must be one the table has.
Endpoint endpointOf(const QString& name)
{
    const auto row = std::find_if(kBackendOperations.begin(), kBackendOperations.end(),
                                  [&name](const BackendOperation& r) { return QLatin1String(r.name) == name; });
    Q_ASSERT(row != kBackendOperations.end());
    const std::optional<qint64> key = operations().value(name).key;
    // Path and subject are filled with the same key. A subject written in the colon form, as for
    // nextPage, holds no placeholder in braces and stays as it is.
    return {row->method == http::Method::post ? "POST" : "GET", fillPlaceholder(row->path, key),
            fillPlaceholder(row->subject, key), row->answer == Answer::result, row->notFound == NotFound::nothing};
}

// Leaves out fields such as the thumbnail and the series id, so that reading it also exercises the
// defaults.
const char* kAssessment = R"({"id": 12, "partner_id": 2, "label": "Squat", "assessment_type": "Drop-down",
    "cues": ["c"], "description": "d", "available_assessment_values": [], "is_bilateral": false})";
// What kAssessment becomes once read and written: missing texts turn into "", missing ids into
// null and the missing sub_assessment_order into 0. It is compared as text, so the order of the
// keys is part of the expectation.
const char* kAssessmentWritten = R"({"id":12,"partner_id":2,"label":"Squat","assessment_thumbnail":"",)"
                                 R"("assessment_video":"","assessment_type":"Drop-down","assessment_series_id":null,)"
                                 R"("assessment_category_id":null,"cues":["c"],"description":"d",)"
                                 R"("available_assessment_values":[],"is_bilateral":false,"assessment_question":"",)"
                                 R"("answering_directions":"","sub_assessment_order":0,"primary_assessment_id":null})";
// Mixes explicit nulls with missing keys. Both must read as the default: exercise_video is null
// and exercise_image absent, and each is written as "".
const char* kExercise = R"({"id": 7, "name": "Lunge", "is_bilateral": true, "recommended_duration": null,
    "exercise_video": null, "exercise_cues": [{"id": 1, "exercise_id": 7, "label": "Knee over toe"}]})";
const char* kExerciseWritten = R"({"id":7,"name":"Lunge","is_bilateral":true,"recommended_duration":0,)"
                               R"("exercise_video":"","exercise_image":"","exercise_audio_cue":"",)"
                               R"("exercise_audio_name":"","exercise_cues":[{"id":1,"exercise_id":7,"label":"Knee over toe"}]})";

// Wraps a payload in the envelope the backend uses. The payload is pasted in as it is, so broken
// or unsuitable payloads can be built too: result("5") gives {"result": 5}.
QByteArray result(const QByteArray& payload)
{
    return "{\"result\": " + payload + "}";
}

} // namespace

// Slots are defined after the class: Qt 6.4's moc does not understand raw string literals.
class TestResources : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestHttpServer> _server;
    // Runs one operation with a new client pointed at the test server. The default key is the one
    // requestsAndGoodAnswers() looks for in the Authorization header.
    QString run(const QString& operation, const QString& key = QStringLiteral("key-1"));

private slots:
    // Qt Test calls this before each data row, not just before each test function. Replies and
    // recorded requests therefore never carry over, and a row may count its requests from zero.
    void init() { _server = std::make_unique<test::TestHttpServer>(); }
    void cleanup() { _server.reset(); }

    void everyOperationOfTheTableIsRun();

    // Qt Test pairs slots by name: the one ending in _data fills the table first, then the slot
    // without the suffix runs once for each row.
    void requestsAndGoodAnswers_data();
    void requestsAndGoodAnswers();

    void baseQueryKeptUnlessParametersReplaceIt_data();
    void baseQueryKeptUnlessParametersReplaceIt();

    void unexpectedStatus_data();
    void unexpectedStatus();

    void unreadableAnswers_data();
    void unreadableAnswers();

    void notFoundIsNothing_data();
    void notFoundIsNothing();

    void transportFailuresPassThrough_data();
    void transportFailuresPassThrough();

    void resourcesAreCreatedOnceAndOutliveNoClient();
};

// The client is a local that lives until awaitTask() has returned, which meets the lifetime that
// run needs. An operation name missing from the map would call an empty std::function and throw
// std::bad_function_call.
QString TestResources::run(const QString& operation, const QString& key)
{
    const ZafiApi api(_server->baseUrl(), key);
    return awaitTask(operations().value(operation).run(api));
}

// Guards in both directions: a resource operation added to the table without a Case here fails,
// and so does a Case without a table row. The tests that loop over operations() cover the whole
// resource client only as long as this holds.
void TestResources::everyOperationOfTheTableIsRun()
{
    QStringList table;
    for (const BackendOperation& row : kBackendOperations) {
        // Operations of the request client share the table but are not run through the resources,
        // so they are left out.
        if (row.client == Client::resource)
            table << QLatin1String(row.name);
    }
    // Brings the table's names into the order in which QMap returns its keys; without it the
    // comparison would depend on the order of the table rows.
    table.sort();
    QCOMPARE(operations().keys(), table);
}

void TestResources::requestsAndGoodAnswers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    // The raw query as sent, still percent-encoded, so that encoding and order of the parameters
    // are both checked.
    QTest::addColumn<QByteArray>("query");
    // Compared for POST only; a GET must have no body, whatever this column holds.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("getAssessments") << "getAssessments" << result(QByteArray("[") + kAssessment + "]") << QByteArray()
                                    << QByteArray() << QString("[%1]").arg(kAssessmentWritten);
    QTest::newRow("getAssessment") << "getAssessment" << result(kAssessment) << QByteArray() << QByteArray()
                                   << QString(kAssessmentWritten);
    // The series comes without an order and is written with "order":0, while the category keeps
    // its 2.
    QTest::newRow("getAssessmenstDimensions")
        << "getAssessmenstDimensions"
        << result(R"({"assessment_series": [{"id": 3, "name": "S", "description": "d", "thumbnail_url": "t"}],
                      "assessment_categories": [{"id": 1, "name": "C", "order": 2, "assessment_series": []}]})")
        << QByteArray() << QByteArray()
        << R"({"assessment_series":[{"id":3,"name":"S","order":0,"description":"d","thumbnail_url":"t"}],)"
           R"("assessment_categories":[{"id":1,"name":"C","order":2,"assessment_series":[]}]})";
    // The answer has no "value" key, which is written as null rather than as an empty text, unlike
    // the missing texts of an assessment.
    QTest::newRow("getUserAssessmentsValues: user id encoded")
        << "getUserAssessmentsValues"
        << result(R"([{"id": 1, "user_id": "a b", "zafi_user_id": 9, "partner_id": 2, "assessment_id": 5,
                       "left_value": "1", "right_value": "2"}])")
        << QByteArray("user_id=a%20b") << QByteArray()
        << R"([{"id":1,"user_id":"a b","zafi_user_id":9,"partner_id":2,"assessment_id":5,"value":null,)"
           R"("left_value":"1","right_value":"2"}])";
    // The answer is not JSON and the operation still succeeds, which shows that only the status
    // counts. The body is an array even for a single submission.
    QTest::newRow("submitAssessmentValue: one submission in an array")
        << "submitAssessmentValue" << QByteArray("not read") << QByteArray()
        << QByteArray(R"([{"user_id":"u1","assessment_values":{"5":"3","6":{"left_value":"1","right_value":"2"}}}])") << "done";
    // The spelling prescribed_execises is the key the reader expects and the writer gives back.
    // Correcting it here breaks the test; unreadableAnswers_data() has a row for the corrected
    // key.
    QTest::newRow("getBodySegmentExercises: parameters in order")
        << "getBodySegmentExercises"
        << result(QByteArray(R"([{"body_segment_id": 1, "status": "RED", "label": "Knee", "prescribed_execises": [)") +
                  kExercise + "]}]")
        << QByteArray("user_id=u1&exclude_all_equipment=true") << QByteArray()
        << QString(R"([{"body_segment_id":1,"status":"RED","label":"Knee","prescribed_execises":[%1]}])").arg(kExerciseWritten);
    QTest::newRow("getPrescribedExercise") << "getPrescribedExercise" << result(kExercise) << QByteArray() << QByteArray()
                                           << QString(kExerciseWritten);
    // The answers 12=3, 15=1, 12=4 become {"12":"4","15":"1"}: the later value wins but 12 keeps
    // its first place. The comparison is by bytes, so the order matters.
    QTest::newRow("nextPage: node without a page")
        << "nextPage" << result(R"({"node_id": 4})") << QByteArray()
        << QByteArray(R"({"current_node":4,"assessment_values":{"12":"4","15":"1"}})") << R"({"node_id":4,"page":null})";
    QTest::newRow("nextPage: infographic page")
        << "nextPage" << result(R"({"node_id": 4, "page": {"type": "Infographic", "id": 9}})") << QByteArray()
        << QByteArray(R"({"current_node":4,"assessment_values":{"12":"4","15":"1"}})")
        << R"({"node_id":4,"page":{"type":"Infographic","id":9}})";
    // A null node_id is a good answer that ends the flow, not an unreadable one.
    QTest::newRow("nextPage: end of the flow")
        << "nextPage" << result(R"({"node_id": null})") << QByteArray()
        << QByteArray(R"({"current_node":4,"assessment_values":{"12":"4","15":"1"}})") << R"({"node_id":null,"page":null})";
    // The server answers with an empty body, which is enough for an operation that does not read
    // it.
    QTest::newRow("submitEvent: empty fields as null")
        << "submitEvent" << QByteArray() << QByteArray()
        << QByteArray(R"({"user_id":"u","name":"workout_started","ref_type":null,"ref_id":null,"properties":null})") << "done";
    // The theme is passed through as JSON without being turned into a record, so only the blanks
    // of the answer disappear.
    QTest::newRow("getTheme") << "getTheme" << result(R"({"colors": {"zafiNavy": "#112233"}, "text_styles": {}})") << QByteArray()
                              << QByteArray() << R"({"colors":{"zafiNavy":"#112233"},"text_styles":{}})";
}

void TestResources::requestsAndGoodAnswers()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    const Endpoint endpoint = endpointOf(operation);
    // The reply is registered under the method and path taken from the table, before the operation
    // runs.
    _server->on(endpoint.method, endpoint.path, TestReply::json(200, answer));

    QCOMPARE(run(operation), expected);

    // One call must lead to one request: no retry and no extra lookups.
    QCOMPARE(_server->requests().size(), 1);
    const RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.method, endpoint.method);
    QCOMPARE(request.path, endpoint.path);
    QCOMPARE(request.rawQuery, query);
    QCOMPARE(request.header("Authorization"), QByteArray("Apikey key-1"));
    if (endpoint.method == "POST") {
        // Compares bytes, not parsed JSON, so key order and the absence of blanks are fixed as
        // well.
        QCOMPARE(request.header("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(request.body, body);
    } else {
        // A GET must not announce a content type, as it carries no body.
        QVERIFY(!request.hasHeader("content-type"));
        QVERIFY(request.body.isEmpty());
    }
}

void TestResources::baseQueryKeptUnlessParametersReplaceIt_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("query");
    // Only these two operations pass parameters of their own, and those replace the base URL's
    // query as a whole: lang=de is gone instead of being merged in.
    const QMap<QString, QByteArray> parameters{{"getUserAssessmentsValues", "user_id=a%20b"},
                                               {"getBodySegmentExercises", "user_id=u1&exclude_all_equipment=true"}};
    // Operations missing from the map above fall back to lang=de, the query of the base URL, which
    // must survive when no parameters are given.
    for (const QString& operation : operations().keys())
        QTest::newRow(qPrintable(operation)) << operation << parameters.value(operation, "lang=de");
}

void TestResources::baseQueryKeptUnlessParametersReplaceIt()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, query);
    // One reply serves each operation whatever shape it reads, because a 500 fails before the body
    // matters. A 404 would not do, since some operations turn it into an empty result.
    _server->otherwise(TestReply::json(500, "not judged here"));
    // The base URL has a path as well as a query. The path /v2 must vanish, as the check against
    // the table's path shows, while the fate of the query depends on the parameters.
    const ZafiApi api(_server->baseUrl() + "/v2?lang=de", "key");
    QVERIFY(thrownBy<ApiClientError>([&] { awaitTask(operations().value(operation).run(api)); }));
    QCOMPARE(_server->lastRequest().path, endpointOf(operation).path);
    QCOMPARE(_server->lastRequest().rawQuery, query);
}

void TestResources::unexpectedStatus_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    for (const QString& operation : operations().keys()) {
        const Endpoint endpoint = endpointOf(operation);
        QTest::addRow("%s 500", qPrintable(operation)) << operation << 500;
        // Operations that treat 404 as nothing found are covered by notFoundIsNothing() instead.
        if (!endpoint.notFoundIsNothing)
            QTest::addRow("%s 404", qPrintable(operation)) << operation << 404;
        // Only 200 counts as success, so even a 201 for a submission is a failure.
        if (endpoint.method == "POST")
            QTest::addRow("%s 201", qPrintable(operation)) << operation << 201;
    }
    // The theme accepts a 404, and this row shows that the leniency does not extend to other
    // client errors.
    QTest::newRow("getTheme 401") << "getTheme" << 401;
}

void TestResources::unexpectedStatus()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    const Endpoint endpoint = endpointOf(operation);
    // The body is valid JSON with a result, so the failure must come from the status and not from
    // the reading.
    _server->on(endpoint.method, endpoint.path, TestReply::json(status, R"({"result": "x", "why": "no"})"));

    const auto error = thrownBy<ApiClientError>([&] { run(operation); });
    QVERIFY(error);
    // The message quotes the body unchanged. For getAssessment with status 500 it begins: GET
    // /assessments/12 returned status 500.
    QCOMPARE(error->cause(), QStringLiteral("%1 returned status %2 with the following response: \"%3\"")
                                 .arg(endpoint.subject)
                                 .arg(status)
                                 .arg(QStringLiteral(R"({"result": "x", "why": "no"})")));
}

void TestResources::unreadableAnswers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");

    for (const QString& operation : operations().keys()) {
        // Without a body to read there is no such thing as an unreadable answer.
        if (!endpointOf(operation).readsBody)
            continue;
        // These four rows suit any operation that reads a result: the text doesn't parse, the
        // envelope lacks its result, the envelope is an array, and the result is a number, which
        // is neither a list nor an object.
        QTest::addRow("%s: not JSON", qPrintable(operation)) << operation << QByteArray("<html>oops</html>");
        QTest::addRow("%s: no result", qPrintable(operation)) << operation << QByteArray(R"({"data": {}})");
        QTest::addRow("%s: not an object", qPrintable(operation)) << operation << QByteArray("[1]");
        QTest::addRow("%s: result a number", qPrintable(operation)) << operation << result("5");
    }
    // The replacement works on a copy of the constant. The type has to match exactly, and one bad
    // element fails the whole list instead of being skipped.
    QTest::newRow("getAssessments: type without hyphen")
        << "getAssessments" << result(QByteArray("[") + QByteArray(kAssessment).replace("Drop-down", "Dropdown") + "]");
    // Removes a required field. Contrast the thumbnail, which may be missing and falls back to "".
    QTest::newRow("getAssessment: cues missing")
        << "getAssessment" << result(QByteArray(kAssessment).replace(R"("cues": ["c"],)", ""));
    QTest::newRow("getBodySegmentExercises: exercises under a corrected key")
        << "getBodySegmentExercises"
        << result(R"([{"body_segment_id": 1, "status": "RED", "label": "Knee", "prescribed_exercises": []}])");
    // The exercise lacks exercise_cues, which is required even though it sits two levels down; the
    // failure still covers the complete answer.
    QTest::newRow("getBodySegmentExercises: exercise without cues")
        << "getBodySegmentExercises" << result(R"([{"body_segment_id": 1, "status": "RED", "label": "Knee",
                       "prescribed_execises": [{"id": 7, "name": "Lunge", "is_bilateral": true}]}])");
    QTest::newRow("nextPage: page type in lower case")
        << "nextPage" << result(R"({"node_id": 4, "page": {"type": "assessment", "id": 9}})");
    QTest::newRow("getTheme: result an array") << "getTheme" << result(R"([{"colors": {}}])");
    // A null result is an error. The text null that describe() gives for an empty result can only
    // come from a 404.
    QTest::newRow("getTheme: result null") << "getTheme" << result("null");
}

void TestResources::unreadableAnswers()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    const Endpoint endpoint = endpointOf(operation);
    _server->on(endpoint.method, endpoint.path, TestReply::json(200, answer));

    const auto error = thrownBy<ApiClientError>([&] { run(operation); });
    QVERIFY(error);
    // The cause quotes the answer exactly as sent, blanks included. Both values go into one arg()
    // call, so a percent sign in the answer could not be taken for a placeholder.
    QCOMPARE(error->cause(),
             QStringLiteral("%1 returned invalid response \"%2\"").arg(endpoint.subject, QString::fromUtf8(answer)));
}

void TestResources::notFoundIsNothing_data()
{
    QTest::addColumn<QString>("operation");
    for (const QString& operation : operations().keys()) {
        if (endpointOf(operation).notFoundIsNothing)
            QTest::newRow(qPrintable(operation)) << operation;
    }
}

void TestResources::notFoundIsNothing()
{
    QFETCH(QString, operation);
    // Whatever the body holds: a 404 is not read.
    _server->otherwise(TestReply::text(404, "Not Found", "text/plain"));
    // The operation must return normally with an empty result, not throw ApiClientError.
    QCOMPARE(run(operation), QStringLiteral("null"));
}

void TestResources::transportFailuresPassThrough_data()
{
    QTest::addColumn<QString>("operation");
    for (const QString& operation : operations().keys())
        QTest::newRow(qPrintable(operation)) << operation;
}

void TestResources::transportFailuresPassThrough()
{
    QFETCH(QString, operation);
    // Builds its own client instead of using run(), which would point at the running server.
    // Nothing listens on this port, so the connection is refused at once.
    const ZafiApi api(QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort()), "key");
    // The exception type is the point: a transport failure must not be turned into an
    // ApiClientError on its way through the resource.
    const auto error = thrownBy<http::TransportError>([&] { awaitTask(operations().value(operation).run(api)); });
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::ConnectionRefusedError);
}

void TestResources::resourcesAreCreatedOnceAndOutliveNoClient()
{
    auto api = std::make_unique<ZafiApi>(_server->baseUrl(), "key");
    // Compares addresses: a second call has to return the very same object, not an equal one.
    QCOMPARE(&api->assessmentsResource(), &api->assessmentsResource());
    QCOMPARE(&api->eventsResource(), &api->eventsResource());

    // A request still running when its client goes away finishes with what it sent.
    TestReply slow = TestReply::json(200, result(R"({"colors": {"a": 1}})"));
    // The delay holds the answer back, so the request is still under way when the client is
    // destroyed.
    slow.delay = std::chrono::milliseconds(50);
    _server->on("GET", "/api/v1/theme", slow);
    // A QCoro task starts running when it is created, not when it is awaited, so the operation has
    // begun before the client is reset.
    QCoro::Task<std::optional<json::object>> running = api->configurationResource().getTheme();
    api.reset();
    // The task can only be moved, not copied. Awaiting it runs the operation to its end after the
    // client and its resources have been released.
    const std::optional<json::object> theme = awaitTask(std::move(running));
    QVERIFY(theme);
    QCOMPARE(serializeToQString(json::value(*theme)), QStringLiteral(R"({"colors":{"a":1}})"));
}

// Runs with a QCoreApplication, which supplies the event loop the network code needs but no GUI.
// The include below brings in the moc output, which a Q_OBJECT class defined in a .cpp file
// requires.
QTEST_GUILESS_MAIN(TestResources)
#include "test_resources.moc"
