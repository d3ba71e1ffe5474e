// The assessments and prescriptions repositories against a real HTTP server on loopback: the
// list built from four requests, completion marks, the failure each request maps to, and
// transport failures passing through.
#include "assessments_repository/src/assessments_repository.h"
#include "prescriptions_repository/src/prescriptions_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_api/src/zafi_api.h"

#include <QtTest>

#include <atomic>
#include <memory>

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::RecordedRequest;
using zafi::test::TestReply;

namespace {

// An assessment answer object; thumbnail "" sends null.
QByteArray assessment(int id, const char* thumbnail, std::optional<int> seriesId)
{
    const QByteArray thumb = *thumbnail ? QByteArray("\"") + thumbnail + "\"" : QByteArray("null");
    const QByteArray series = seriesId ? QByteArray::number(*seriesId) : QByteArray("null");
    // The first arg(id) fills every %1, so id 5 gives label "A5" and description "about 5", which
    // the expected texts rely on. The two-text arg() then fills %2 and %3 in one pass. The
    // category id is 1 and the type "Multiple Choice" in each object; a failure row replaces that
    // type.
    return QStringLiteral(R"({"id": %1, "partner_id": 2, "label": "A%1", "assessment_thumbnail": %2,
        "assessment_type": "Multiple Choice", "assessment_series_id": %3, "assessment_category_id": 1,
        "cues": [], "description": "about %1", "available_assessment_values": [], "is_bilateral": false})")
        .arg(id)
        .arg(QString::fromUtf8(thumb), QString::fromUtf8(series))
        .toUtf8();
}

// Answer body of the values endpoint saying that a user answered the given assessments.
// values({6}) holds one entry with assessment_id 6, an id may be repeated, and an empty list gives
// {"result": []}.
QByteArray values(std::initializer_list<int> assessmentIds)
{
    QByteArrayList items;
    for (int id : assessmentIds) {
        items << QStringLiteral(R"({"id": %1, "user_id": "u1", "zafi_user_id": 1, "partner_id": 2,
            "assessment_id": %1, "value": "1"})")
                     .arg(id)
                     .toUtf8();
    }
    return "{\"result\": [" + items.join(',') + "]}";
}

QByteArray result(const QByteArray& payload)
{
    return "{\"result\": " + payload + "}";
}

// "id 'name' order: info, info" per category, "; " between categories. A series info reads
// "S<id>[<assessment ids>]", a single assessment "A<id>"; "+" marks a complete one.
QString describe(const QList<AssessmentCategory>& categories)
{
    // A text form makes one comparison cover order, membership and completion at once, and a
    // mismatch shows the whole list. For example, "S3[5,6+]+" is series 3, complete, with
    // assessment 5 unanswered and 6 answered.
    QStringList out;
    for (const AssessmentCategory& category : categories) {
        QStringList infos;
        for (const AssessmentInfo& info : category.assessmentInfos) {
            QString text;
            // serieId decides the form. Members are printed for a series and not for a single
            // assessment, so stray members there go unseen; seriesAndSingleInfoFields checks that
            // they are absent.
            if (info.serieId) {
                QStringList members;
                for (const Assessment& a : info.assessments)
                    members << QString::number(a.id) + (a.hasUserData ? "+" : "");
                text = QStringLiteral("S%1[%2]").arg(*info.serieId).arg(members.join(','));
            } else {
                text = QStringLiteral("A%1").arg(info.assessmentId.value_or(-1));
            }
            infos << text + (info.isComplete ? "+" : "");
        }
        out << QStringLiteral("%1 '%2' %3: %4").arg(category.id).arg(category.name).arg(category.order).arg(infos.join(", "));
    }
    return out.join("; ");
}

// What an operation ended with: "ok", the failure's name and, after "<-", the cause of the
// ApiClientError it replaced, or the transport failure.
template <class F>
QString outcome(F&& f)
{
    try {
        f();
        return QStringLiteral("ok");
    } catch (const ApiClientError& e) {
        return QStringLiteral("ApiClientError ") + e.cause();
    } catch (const http::TransportError&) {
        return QStringLiteral("TransportError");
    } catch (const std::exception& e) {
        QString text = QString::fromUtf8(e.what());
        try {
            // Throws the nested exception if e carries one and otherwise returns, leaving the name
            // alone. That is how a 404 reads "GetAssessmentFailure" while a 500 reads
            // "GetAssessmentFailure <- GET ...".
            std::rethrow_if_nested(e);
        } catch (const ApiClientError& inner) {
            text += QStringLiteral(" <- ") + inner.cause();
        } catch (...) {
            text += QStringLiteral(" <- something else");
        }
        return text;
    }
}

} // namespace

// Slots are defined after the class: Qt 6.4's moc does not understand raw string literals.
class TestRepositories : public QObject {
    Q_OBJECT

private:
    // init() makes a new server before every test row and cleanup() destroys it, so routes,
    // recorded requests and counts never carry over. The checks on requests().size() depend on
    // this.
    std::unique_ptr<test::TestHttpServer> _server;
    // Builds a new client for the current server's address, so it can be called once init() has
    // run. Shared ownership lets an operation hold the client after the repository is gone.
    std::shared_ptr<const ZafiApi> client() { return std::make_shared<const ZafiApi>(_server->baseUrl(), "key"); }
    // The user's values: the first reading answers `first`, every later one `later`.
    void serveValues(QByteArray first, QByteArray later);

private slots:
    void init() { _server = std::make_unique<test::TestHttpServer>(); }
    void cleanup() { _server.reset(); }

    void categories_data();
    void categories();
    void categoriesFourRequestsInOrder();
    void seriesAndSingleInfoFields();
    void categoryFailures_data();
    void categoryFailures();
    void assessmentsMarkedAnswered();
    void singleAssessment_data();
    void singleAssessment();
    void submission();
    void transportFailuresPassThrough_data();
    void transportFailuresPassThrough();
    void runningOperationKeepsItsClient();

    void bodySegments();
    void prescriptionFailures_data();
    void prescriptionFailures();
};

void TestRepositories::serveValues(QByteArray first, QByteArray later)
{
    // The handler outlives this call, so the count lives on the heap and copies of the lambda
    // share it. Both bodies are captured by value for the same reason.
    auto calls = std::make_shared<std::atomic<int>>(0);
    _server->on("GET", "/api/v1/assessment_values",
                [calls, first, later](const RecordedRequest&) { return TestReply::json(200, (*calls)++ == 0 ? first : later); });
}

// The last column is the text from describe(). The two value columns answer the two readings of
// the user's values that building the list makes, and they differ in one row to show which reading
// counts.
void TestRepositories::categories_data()
{
    QTest::addColumn<QByteArray>("assessments");
    QTest::addColumn<QByteArray>("dimensions");
    QTest::addColumn<QByteArray>("firstValues");
    QTest::addColumn<QByteArray>("laterValues");
    QTest::addColumn<QString>("expected");

    // Assessments 5 and 6 belong to series 3, 7 to series 4 and 8 to none. Assessment 6 has no
    // thumbnail, which tells apart the rows that filter on it from those that do not.
    const QByteArray some = "[" + assessment(5, "t5", 3) + "," + assessment(6, "", 3) + "," + assessment(7, "t7", 4) + "," +
                            assessment(8, "t8", std::nullopt) + "]";
    const QByteArray noCategories = result(R"({"assessment_series": [], "assessment_categories": []})");
    const QByteArray series = R"({"id": 3, "name": "Three", "order": 5, "description": "d3", "thumbnail_url": "s3"})";
    const QByteArray series4 = R"({"id": 4, "name": "Four", "description": "d4", "thumbnail_url": "s4"})";
    const QByteArray series10 = R"({"id": 10, "name": "Ten", "description": "d10", "thumbnail_url": "s10"})";

    // With no categories from the server, one category with id 0, an empty name and order 0 holds
    // the single assessments. Assessment 6 stays in although it has no thumbnail.
    QTest::newRow("no category: one nameless category of every assessment, thumbnail or not")
        << result(some) << noCategories << values({6}) << values({6}) << "0 '' 0: A5, A6+, A7, A8";
    // Category 2 with order 1 comes before category 1 with order 0, and S4 before S3, so neither
    // level is sorted; a missing order reads as 0. The single answer for 6 completes S3 in both
    // categories, although 5 is unanswered.
    QTest::newRow("series in backend order, order copied not applied, one answer completes its series everywhere")
        << result(some)
        << result("{\"assessment_series\": [], \"assessment_categories\": [{\"id\": 2, \"name\": \"B\", \"order\": 1, "
                  "\"assessment_series\": [" +
                  series4 + "," + series + "]}, {\"id\": 1, \"name\": \"A\", \"assessment_series\": [" + series + "]}]}")
        << values({6}) << values({6}) << "2 'B' 1: S4[7], S3[5,6+]+; 1 'A' 0: S3[5,6+]+";
    // Assessment 6 is left out for its missing thumbnail. Category 9 lists the same assessments as
    // category 1, although each of them carries category id 1, so the category id plays no part.
    QTest::newRow("categories without series list every assessment with a thumbnail, whatever its category")
        << result(some)
        << result(R"({"assessment_series": [], "assessment_categories": [{"id": 1, "name": "A", "assessment_series": []},
                      {"id": 9, "name": "Z", "order": 3, "assessment_series": []}]})")
        << values({8}) << values({8}) << "1 'A' 0: A5, A7, A8+; 9 'Z' 3: A5, A7, A8+";
    QTest::newRow("a series no assessment belongs to is listed open and empty")
        << result(some)
        << result("{\"assessment_series\": [], \"assessment_categories\": [{\"id\": 1, \"name\": \"A\", "
                  "\"assessment_series\": [" +
                  series10 + "]}]}")
        << values({5, 7}) << values({5, 7}) << "1 'A' 0: S10[]";
    // The first reading says 5 is answered and the second says 7. A7 alone is marked, so the marks
    // from the first reading do not survive into the list.
    QTest::newRow("completion comes from the second reading of the values")
        << result(some) << noCategories << values({5}) << values({7}) << "0 '' 0: A5, A6, A7+, A8";
    QTest::newRow("no assessments") << result("[]") << noCategories << values({}) << values({}) << "0 '' 0: ";
}

void TestRepositories::categories()
{
    QFETCH(QByteArray, assessments);
    QFETCH(QByteArray, dimensions);
    QFETCH(QByteArray, firstValues);
    QFETCH(QByteArray, laterValues);
    QFETCH(QString, expected);
    _server->on("GET", "/api/v1/assessments", TestReply::json(200, assessments));
    _server->on("GET", "/api/v1/assessments_dimensions", TestReply::json(200, dimensions));
    serveValues(firstValues, laterValues);

    const AssessmentsRepository repository(client());
    QCOMPARE(describe(awaitTask(repository.getAssessmentCategories("u1"))), expected);
}

// Fixes the sequence: assessments, values, dimensions, values again. The first two are the
// requests getAssessments() makes by itself, and a failure in them is reported as
// GetAssessmentsFailure. The user id has a blank so that its encoding as %20 shows in the recorded
// query.
void TestRepositories::categoriesFourRequestsInOrder()
{
    _server->on("GET", "/api/v1/assessments", TestReply::json(200, result("[]")));
    _server->on("GET", "/api/v1/assessments_dimensions",
                TestReply::json(200, result(R"({"assessment_series": [], "assessment_categories": []})")));
    serveValues(values({}), values({}));

    (void)awaitTask(AssessmentsRepository(client()).getAssessmentCategories("a b"));
    QStringList sent;
    for (const RecordedRequest& r : _server->requests())
        sent << r.method + ' ' + r.path + (r.rawQuery.isEmpty() ? "" : "?" + r.rawQuery);
    QCOMPARE(sent, (QStringList{"GET /api/v1/assessments", "GET /api/v1/assessment_values?user_id=a%20b",
                                "GET /api/v1/assessments_dimensions", "GET /api/v1/assessment_values?user_id=a%20b"}));
}

void TestRepositories::seriesAndSingleInfoFields()
{
    _server->on("GET", "/api/v1/assessments",
                TestReply::json(200, result("[" + assessment(5, "t5", 3) + "," + assessment(8, "t8", std::nullopt) + "]")));
    _server->on("GET", "/api/v1/assessments_dimensions",
                TestReply::json(200, result(R"({"assessment_series": [], "assessment_categories": [
                    {"id": 1, "name": "A", "order": 4, "assessment_series": [
                        {"id": 3, "name": "Three", "order": 5, "description": "d3", "thumbnail_url": "s3"}]},
                    {"id": 2, "name": "B", "order": 6, "assessment_series": []}]})")));
    serveValues(values({5}), values({5}));

    const QList<AssessmentCategory> categories = awaitTask(AssessmentsRepository(client()).getAssessmentCategories("u1"));
    QCOMPARE(categories.size(), 2);
    const AssessmentInfo series = categories[0].assessmentInfos.value(0);
    // The expected info names no assessments although the series has one, so this can hold only
    // with that list left out of the comparison. The members are therefore checked separately
    // below. The info's id and serieId are both the series id.
    QCOMPARE(series, (AssessmentInfo{.id = 3,
                                     .name = "Three",
                                     .order = 5,
                                     .description = "d3",
                                     .thumbnailUrl = "s3",
                                     .isComplete = true,
                                     .serieId = 3,
                                     .assessmentId = std::nullopt}));
    QCOMPARE(series.assessments.size(), 1);
    QVERIFY(series.assessments[0].hasUserData);
    QCOMPARE(series.assessments[0].label, QStringLiteral("A5"));
    // Without a series in the category, each assessment gives an info of its own: label becomes
    // the name, its id is also assessmentId, and order is 0. Assessment 5 appears here too, though
    // it belongs to series 3 in the other category.
    QCOMPARE(categories[1].assessmentInfos, (QList<AssessmentInfo>{{.id = 5,
                                                                    .name = "A5",
                                                                    .order = 0,
                                                                    .description = "about 5",
                                                                    .thumbnailUrl = "t5",
                                                                    .isComplete = true,
                                                                    .serieId = std::nullopt,
                                                                    .assessmentId = 5},
                                                                   {.id = 8,
                                                                    .name = "A8",
                                                                    .order = 0,
                                                                    .description = "about 8",
                                                                    .thumbnailUrl = "t8",
                                                                    .isComplete = false,
                                                                    .serieId = std::nullopt,
                                                                    .assessmentId = 8}}));
    QVERIFY(categories[1].assessmentInfos[0].assessments.isEmpty());
}

// A row with valuesCall 0 replaces the answer of path. With 1 or 2 the path names the values
// endpoint for the reader, and the number selects which of the two readings fails.
void TestRepositories::categoryFailures_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("valuesCall"); // which reading of the values fails (for that path)
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("assessments fail")
        << QByteArray("/api/v1/assessments") << 0 << QByteArray("down")
        << R"(GetAssessmentsFailure <- GET /assessments returned status 500 with the following response: "down")";
    // The answer is sent with status 200, and one assessment that cannot be read is enough to fail
    // the whole list. The cause quotes the body in full, so the expected text is built from the
    // same expression.
    QTest::newRow("an assessment type without hyphen fails the list")
        << QByteArray("/api/v1/assessments") << 0
        << result("[" + assessment(5, "t", 3).replace("Multiple Choice", "Dropdown") + "]")
        << QString("GetAssessmentsFailure <- GET /assessments returned invalid response \"%1\"")
               .arg(QString::fromUtf8(result("[" + assessment(5, "t", 3).replace("Multiple Choice", "Dropdown") + "]")));
    // The first values reading belongs to fetching the assessments, the second to building the
    // categories; the same request thus ends in two different failures, depending on when it
    // fails.
    QTest::newRow("first values fail")
        << QByteArray("/api/v1/assessment_values") << 1 << QByteArray("down")
        << R"(GetAssessmentsFailure <- GET /api/v1/assessment_values returned status 500 with the following response: "down")";
    QTest::newRow("dimensions fail")
        << QByteArray("/api/v1/assessments_dimensions") << 0 << QByteArray("down")
        << R"(GetAssessmentCategoriesFailure <- GET /api/v1/assessments_dimensions returned status 500 with the following response: "down")";
    QTest::newRow("second values fail")
        << QByteArray("/api/v1/assessment_values") << 2 << QByteArray("down")
        << R"(GetAssessmentCategoriesFailure <- GET /api/v1/assessment_values returned status 500 with the following response: "down")";
}

void TestRepositories::categoryFailures()
{
    QFETCH(QByteArray, path);
    QFETCH(int, valuesCall);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    // An answer starting with a brace is JSON that arrives but cannot be read, so it goes out with
    // 200; plain text such as "down" goes out with 500.
    const int status = answer.startsWith('{') ? 200 : 500;
    _server->on("GET", "/api/v1/assessments", TestReply::json(200, result("[" + assessment(5, "t", 3) + "]")));
    _server->on("GET", "/api/v1/assessments_dimensions",
                TestReply::json(200, result(R"({"assessment_series": [], "assessment_categories": []})")));
    // Counted from 1 by the pre-increment, so valuesCall 2 fails the second reading. A valuesCall
    // of 0 never matches, and each reading then gives an empty list of values.
    auto calls = std::make_shared<std::atomic<int>>(0);
    _server->on("GET", "/api/v1/assessment_values", [calls, valuesCall, status, answer](const RecordedRequest&) {
        return ++*calls == valuesCall ? TestReply::json(status, answer) : TestReply::json(200, values({}));
    });
    // Registering a path again replaces its answer, so this has to come after the default answers
    // above.
    if (valuesCall == 0)
        _server->on("GET", QString::fromUtf8(path), TestReply::json(status, answer));

    const AssessmentsRepository repository(client());
    QCOMPARE(outcome([&] { awaitTask(repository.getAssessmentCategories("u1")); }), expected);
}

void TestRepositories::assessmentsMarkedAnswered()
{
    _server->on("GET", "/api/v1/assessments",
                TestReply::json(200, result("[" + assessment(5, "t", 3) + "," + assessment(6, "t", 3) + "]")));
    // 6 is answered twice and 99 matches no assessment. The duplicate changes nothing, the unknown
    // id adds nothing, and the list keeps the two assessments in the order received.
    serveValues(values({6, 6, 99}), values({}));
    const QList<Assessment> assessments = awaitTask(AssessmentsRepository(client()).getAssessments("u1"));
    QCOMPARE(assessments.size(), 2);
    QCOMPARE(assessments[0].id, 5);
    QVERIFY(!assessments[0].hasUserData);
    QCOMPARE(assessments[1].id, 6);
    QVERIFY(assessments[1].hasUserData);
    QCOMPARE(_server->requests().size(), 2);
}

// A 404 gives the plain failure with no cause nested in it, while a 500 and an unreadable body
// carry the client error. The server's own error_message does not appear in the result.
void TestRepositories::singleAssessment_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("found") << 200 << result(assessment(12, "t", std::nullopt)) << "ok";
    QTest::newRow("unknown id (404)") << 404 << QByteArray(R"({"error_message": "no assessment"})") << "GetAssessmentFailure";
    QTest::newRow("500") << 500 << QByteArray("x")
                         << R"(GetAssessmentFailure <- GET /assessments/12 returned status 500 with the following response: "x")";
    QTest::newRow("unreadable") << 200 << result("[]")
                                << R"(GetAssessmentFailure <- GET /assessments/12 returned invalid response "{"result": []}")";
}

void TestRepositories::singleAssessment()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    _server->on("GET", "/api/v1/assessments/12", TestReply::json(status, answer));
    const AssessmentsRepository repository(client());
    Assessment found;
    QCOMPARE(outcome([&] { found = awaitTask(repository.getAssessment(12)); }), expected);
    if (expected == QLatin1String("ok")) {
        QCOMPARE(found.id, 12);
        QVERIFY(!found.hasUserData);
    }
}

void TestRepositories::submission()
{
    _server->on("POST", "/api/v1/assessment_values", TestReply::json(200, "[]"));
    const AssessmentsRepository repository(client());
    const json::object answers{{"5", "3"}, {"6", {{"left_value", "1"}, {"right_value", "2"}}}};
    QCOMPARE(outcome([&] { awaitTask(repository.submitAssessmentValue("u1", answers)); }), QStringLiteral("ok"));
    QCOMPARE(_server->requests().size(), 1);
    // The body is a list with one entry that holds the user and the answers together, so two
    // answers still make one request.
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"([{"user_id":"u1","assessment_values":{"5":"3","6":{"left_value":"1","right_value":"2"}}}])"));

    // Replaces the route set above. Status 201 counts as a failure here, although HTTP places it
    // among the success codes.
    _server->on("POST", "/api/v1/assessment_values", TestReply::json(201, "created"));
    QCOMPARE(
        outcome([&] { awaitTask(repository.submitAssessmentValue("u1", answers)); }),
        QStringLiteral(
            R"(SubmitAssessmentValue <- POST /api/v1/assessment_values returned status 201 with the following response: "created")"));
}

// The row name doubles as the operation name that the slot compares against. A name added here
// needs its own branch there, since the last else runs getPrescribedExercise.
void TestRepositories::transportFailuresPassThrough_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* name : {"getAssessments", "getAssessmentCategories", "getAssessment", "submitAssessmentValue",
                             "getBodySegmentExercises", "getPrescribedExercise"})
        QTest::newRow(name) << name;
}

void TestRepositories::transportFailuresPassThrough()
{
    QFETCH(QString, operation);
    // Connecting to this port fails, so no HTTP answer exists and the client throws a
    // TransportError. _server is running but not involved.
    const auto api =
        std::make_shared<const ZafiApi>(QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort()), "key");
    const AssessmentsRepository assessments(api);
    const PrescriptionsRepository prescriptions(api);
    const QString result = outcome([&] {
        if (operation == "getAssessments")
            awaitTask(assessments.getAssessments("u"));
        else if (operation == "getAssessmentCategories")
            awaitTask(assessments.getAssessmentCategories("u"));
        else if (operation == "getAssessment")
            awaitTask(assessments.getAssessment(1));
        else if (operation == "submitAssessmentValue")
            awaitTask(assessments.submitAssessmentValue("u", {{"1", "2"}}));
        else if (operation == "getBodySegmentExercises")
            awaitTask(prescriptions.getBodySegmentExercises("u"));
        else
            awaitTask(prescriptions.getPrescribedExercise(1));
    });
    QCOMPARE(result, QStringLiteral("TransportError"));
}

void TestRepositories::runningOperationKeepsItsClient()
{
    // The keys change (client and repository replaced) while the list is being built: the
    // operation ends with the client it started with.
    TestReply slow = TestReply::json(200, result("[" + assessment(5, "t", std::nullopt) + "]"));
    // The delay keeps the first request unanswered, so the operation is still at its first step
    // when the repository is destroyed.
    slow.delay = std::chrono::milliseconds(30);
    _server->on("GET", "/api/v1/assessments", slow);
    _server->on("GET", "/api/v1/assessments_dimensions",
                TestReply::json(200, result(R"({"assessment_series": [], "assessment_categories": []})")));
    serveValues(values({5}), values({5}));
    // The client is passed as a temporary, so after the reset nothing in this slot holds it and
    // the operation itself has to keep it alive.
    auto repository = std::make_unique<AssessmentsRepository>(client());
    // A QCoro task starts running when it is created and stops at its first wait, so the operation
    // is under way before reset().
    QCoro::Task<QList<AssessmentCategory>> running = repository->getAssessmentCategories("u1");
    repository.reset();
    QCOMPARE(describe(awaitTask(std::move(running))), QStringLiteral("0 '' 0: A5+"));
    // The dimensions and both value readings are sent after the repository is gone, so the count
    // of four shows that the operation ran to its end.
    QCOMPARE(_server->requests().size(), 4);
}

void TestRepositories::bodySegments()
{
    const QByteArray exercise = R"({"id": 7, "name": "Lunge", "is_bilateral": true, "exercise_cues": []})";
    const QByteArray other = R"({"id": 8, "name": "Plank", "is_bilateral": false, "exercise_cues": []})";
    // Exercise 7 is put in two segments and segment 1 has no exercises, which gives the properties
    // checked below. The key prescribed_execises is spelled as the reader expects it.
    _server->on("GET", "/api/v1/body_segments/body_segment_exercises",
                TestReply::json(200, result("[{\"body_segment_id\": 3, \"status\": \"RED\", \"label\": \"Knee\", "
                                            "\"prescribed_execises\": [" +
                                            exercise + "," + other +
                                            "]},"
                                            "{\"body_segment_id\": 1, \"status\": \"GREEN\", \"label\": \"Hip\", "
                                            "\"prescribed_execises\": []},"
                                            "{\"body_segment_id\": 2, \"status\": \"YELLOW\", \"label\": \"Ankle\", "
                                            "\"prescribed_execises\": [" +
                                            exercise + "]}]")));
    const PrescriptionsRepository repository(client());
    const QList<BodySegmentExercise> segments = awaitTask(repository.getBodySegmentExercises("u1"));
    QStringList seen;
    for (const BodySegmentExercise& s : segments) {
        QStringList ids;
        for (const PrescribedExercise& e : s.prescribedExercises)
            ids << QString::number(e.id);
        seen << QStringLiteral("%1 %2 %3 [%4]").arg(s.bodySegmentId).arg(s.status, s.label, ids.join(','));
    }
    // Empty segments dropped; no sorting and no de-duplication across segments.
    QCOMPARE(seen, (QStringList{"3 RED Knee [7,8]", "2 YELLOW Ankle [7]"}));
    QCOMPARE(_server->lastRequest().rawQuery, QByteArray("user_id=u1&exclude_all_equipment=true"));

    _server->on("GET", "/api/v1/body_segments/body_segment_exercises",
                TestReply::json(200, result(R"([{"body_segment_id": 1, "status": "GREEN", "label": "Hip",
                                                 "prescribed_execises": []}])")));
    QVERIFY(awaitTask(repository.getBodySegmentExercises("u1")).isEmpty());
}

void TestRepositories::prescriptionFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("segments 500")
        << "segments" << 500 << QByteArray("x")
        << R"(GetBodySegmentExercisesFailure <- GET /body_segments/body_segment_exercises returned status 500 with the following response: "x")";
    // One exercise without exercise_cues makes the whole answer unreadable. The expected text
    // stops before the quoted body, and the slot compares the beginning alone for this row.
    QTest::newRow("an exercise without cues fails the list")
        << "segments" << 200 << result(R"([{"body_segment_id": 1, "status": "RED", "label": "Knee",
                       "prescribed_execises": [{"id": 7, "name": "Lunge", "is_bilateral": true}]}])")
        << "GetBodySegmentExercisesFailure <- GET /body_segments/body_segment_exercises returned invalid response";
    QTest::newRow("exercise found") << "exercise" << 200
                                    << result(R"({"id": 7, "name": "Lunge", "is_bilateral": true, "exercise_cues": []})") << "ok";
    QTest::newRow("exercise 404") << "exercise" << 404 << QByteArray() << "GetPrescribedExerciseFailure";
    QTest::newRow("exercise 500")
        << "exercise" << 500 << QByteArray("x")
        << R"(GetPrescribedExerciseFailure <- GET /api/v1/partner_exercises/7 returned status 500 with the following response: "x")";
}

void TestRepositories::prescriptionFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    // One answer for any path, because the two operations ask different paths; the path in the
    // expected cause still shows which one was requested.
    _server->otherwise(TestReply::json(status, answer));
    const PrescriptionsRepository repository(client());
    // A QCOMPARE that fails inside the lambda returns from the lambda alone, so outcome() still
    // gives "ok"; Qt Test has recorded the failure by then.
    const QString result = outcome([&] {
        if (operation == "segments")
            awaitTask(repository.getBodySegmentExercises("u1"));
        else
            QCOMPARE(awaitTask(repository.getPrescribedExercise(7)).id, 7);
    });
    // True for the row whose answer arrives with 200 but cannot be read; the others are compared
    // in full.
    if (status == 200 && expected != "ok")
        QVERIFY2(result.startsWith(expected), qPrintable(result)); // the body follows in quotes
    else
        QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(TestRepositories)
#include "test_repositories.moc"
