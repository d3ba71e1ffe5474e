// The resource client against a real HTTP server on loopback: URLs, headers, bodies, the
// uniform failure texts, charset decoding and transport failures.
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/backend_operations.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_api/src/zafi_api.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::RecordedRequest;
using zafi::test::TestReply;
using zafi::test::thrownBy;

// Slots are defined after the class: Qt 6.4's moc does not understand raw string literals and
// loses the class when one with an odd number of quotes sits inside it.
class TestZafiApi : public QObject {
    Q_OBJECT

private:
    // Replaced for each data row, so lastRequest() and the request count refer to the current row
    // only.
    std::unique_ptr<test::TestHttpServer> _server;

    // Calls get() without a parameter list, which keeps the query of the base URL. Passing an
    // empty list is a different case, see getUri_data().
    ApiResponse get(const ZafiApi& api, const QString& path) { return awaitTask(api.get(path)); }

private slots:
    void init();
    void cleanup();

    void getUri_data();
    void getUri();

    void postUriHeadersAndBody_data();
    void postUriHeadersAndBody();

    void getSendsOnlyTheKeyHeader();

    void emptyKeyStillSendsTheHeader();

    void keyWithLineBreakCannotAddHeaders();

    void operationTable_data();
    void operationTable();

    void placeholders_data();
    void placeholders();

    void unexpectedStatusMessage_data();
    void unexpectedStatusMessage();

    void readResult_data();
    void readResult();

    void bodyCharset_data();
    void bodyCharset();

    void transportFailuresPassThrough_data();
    void transportFailuresPassThrough();

    void silentServerTimesOut();

    void urlsWithoutHttpFailInTheTransport_data();
    void urlsWithoutHttpFailInTheTransport();

    void requestOutlivesItsClient();
};

// Sets a default answer that suits tests interested only in the request. Tests that judge the
// answer register their own reply afterwards.
void TestZafiApi::init()
{
    _server = std::make_unique<test::TestHttpServer>();
    _server->otherwise(TestReply::json(200, R"({"result":{}})"));
}

void TestZafiApi::cleanup()
{
    // The timeout is a global setting, not part of a client or server, and silentServerTimesOut()
    // lowers it. Resetting it here works even when a check in that test fails and returns early.
    http::setTransferTimeout(http::kDefaultTransferTimeout);
    _server.reset();
}

void TestZafiApi::getUri_data()
{
    QTest::addColumn<QString>("baseSuffix");
    // Tells "no parameters given" from "an empty list given", which a bare list could not express.
    // The base query is kept in the first case and dropped in the second.
    QTest::addColumn<bool>("withParameters");
    QTest::addColumn<QueryParameters>("parameters");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<QByteArray>("expectedQuery");

    const QString assessments = QStringLiteral("/api/v1/assessments");
    QTest::newRow("bare base") << "" << false << QueryParameters{} << assessments << QByteArray();
    // The request path replaces the base path instead of being appended: base /v2 with
    // /api/v1/assessments gives /api/v1/assessments, not /v2/api/v1/assessments.
    QTest::newRow("base path dropped") << "/v2" << false << QueryParameters{} << assessments << QByteArray();
    QTest::newRow("base path with slash dropped") << "/v2/" << false << QueryParameters{} << assessments << QByteArray();
    // Without a parameter list the base query is passed on unchanged, in its own order.
    QTest::newRow("base query kept without parameters")
        << "/v2?lang=de&x=1" << false << QueryParameters{} << assessments << QByteArray("lang=de&x=1");
    QTest::newRow("parameters replace base query")
        << "/v2?lang=de" << true << QueryParameters{{"user_id", "u1"}} << "/api/v1/assessment_values" << QByteArray("user_id=u1");
    // A list without entries still counts as given, so lang=de disappears and the query is empty.
    QTest::newRow("empty parameters drop base query") << "?lang=de" << true << QueryParameters{} << assessments << QByteArray();
    // The delimiters inside values must be encoded, or x+y&z=1 would split into two parameters. It
    // becomes x%2By%26z%3D1, and a blank becomes %20 rather than a plus.
    QTest::newRow("space, plus, ampersand and equals encoded")
        << "" << true << QueryParameters{{"user_id", "a b"}, {"tag", "x+y&z=1"}} << assessments
        << QByteArray("user_id=a%20b&tag=x%2By%26z%3D1");
    // Keys are encoded like values: the brackets of a[1] become %5B and %5D. Non-ASCII characters
    // give one escape for each UTF-8 byte, so é is %C3%A9. z stays ahead of a, which shows that
    // nothing is sorted.
    QTest::newRow("order kept, non-ASCII as UTF-8")
        << "" << true << QueryParameters{{"z", "é"}, {"a[1]", "ß"}} << assessments << QByteArray("z=%C3%A9&a%5B1%5D=%C3%9F");
}

void TestZafiApi::getUri()
{
    QFETCH(QString, baseSuffix);
    QFETCH(bool, withParameters);
    QFETCH(QueryParameters, parameters);
    QFETCH(QString, expectedPath);
    QFETCH(QByteArray, expectedQuery);

    const ZafiApi api(_server->baseUrl() + baseSuffix, "key");
    // Chooses between the two ways of calling get(), with and without a list.
    const ApiResponse response = withParameters ? awaitTask(api.get(expectedPath, parameters)) : get(api, expectedPath);
    QCOMPARE(response.statusCode, 200);

    const RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, expectedPath);
    QCOMPARE(request.rawQuery, expectedQuery);
    // The server's decoded parameters must equal the ones passed in, which checks the encoding
    // from the other side. Without a list the query may come from the base URL and has nothing to
    // be compared with.
    if (withParameters)
        QCOMPARE(request.query, parameters);
}

void TestZafiApi::postUriHeadersAndBody_data()
{
    QTest::addColumn<QString>("baseSuffix");
    QTest::addColumn<QByteArray>("expectedQuery");
    QTest::newRow("bare base") << "" << QByteArray();
    // This POST passes no query parameters, so the base query is kept just as for a GET without a
    // list.
    QTest::newRow("base path dropped, query kept") << "/v2?lang=de" << QByteArray("lang=de");
}

void TestZafiApi::postUriHeadersAndBody()
{
    QFETCH(QString, baseSuffix);
    QFETCH(QByteArray, expectedQuery);

    const ZafiApi api(_server->baseUrl() + baseSuffix, "secret-1");
    // The braces build a JSON object whose keys keep the order written here, which the byte
    // comparison below depends on.
    json::value body = {{"user_id", "u"}, {"name", "Zoë é ß"}, {"count", 2}};
    QCOMPARE(awaitTask(api.post("/api/v1/events", body)).statusCode, 200);

    const RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/api/v1/events"));
    QCOMPARE(request.rawQuery, expectedQuery);
    QCOMPARE(request.header("Authorization"), QByteArray("Apikey secret-1"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json; charset=utf-8"));
    QCOMPARE(request.body, QByteArray(R"({"user_id":"u","name":"Zoë é ß","count":2})"));
}

void TestZafiApi::getSendsOnlyTheKeyHeader()
{
    const ZafiApi api(_server->baseUrl(), "secret-1");
    get(api, "/api/v1/theme");
    const RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.header("Authorization"), QByteArray("Apikey secret-1"));
    // A GET sends no body, so it must not claim a content type either.
    QVERIFY(!request.hasHeader("content-type"));
}

void TestZafiApi::emptyKeyStillSendsTheHeader()
{
    // An empty key is accepted and does not suppress the header, so the backend sees a request
    // with the scheme but no key.
    const ZafiApi api(_server->baseUrl(), QString());
    const HttpHeaders expected{{"Authorization", "Apikey "}};
    // Checks the value as the client holds it, with the blank after the scheme. The wire shows it
    // without, so both checks are needed.
    QCOMPARE(api.headers(), expected);
    get(api, "/api/v1/theme");
    // Trailing blanks are not part of a header value on the wire (RFC 9110, 5.5).
    QCOMPARE(_server->lastRequest().header("Authorization"), QByteArray("Apikey"));
}

void TestZafiApi::keyWithLineBreakCannotAddHeaders()
{
    // The line break would end the header and start a new one. It is dropped, and the rest of the
    // text stays inside the same value.
    const ZafiApi api(_server->baseUrl(), "k\r\nX-Injected: 1");
    get(api, "/api/v1/theme");
    const RecordedRequest request = _server->lastRequest();
    QVERIFY(!request.hasHeader("X-Injected"));
    // Only the two line break characters are missing: k and X-Injected: 1 are joined without a
    // separator.
    QCOMPARE(request.header("Authorization"), QByteArray("Apikey kX-Injected: 1"));
}

// States method, path, subject and answer handling of the operations a second time by hand, so an
// accidental change of the table shows up. The tests in test_resources.cpp take their expectations
// from the table and could not notice it.
void TestZafiApi::operationTable_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<std::optional<qint64>>("key");
    // Method and filled path in one text, separated by a blank.
    QTest::addColumn<QString>("request");
    // For the resource client this is what failure messages start with. It is a fixed text rather
    // than derived from the path, so some lack the /api/v1 prefix.
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("notFoundIsNothing");
    QTest::addColumn<bool>("readsResult");

    const std::optional<qint64> none;
    QTest::newRow("getAssessments") << Operation::getAssessments << none << "GET /api/v1/assessments"
                                    << "GET /assessments" << false << true;
    // The key goes into both path and subject, so a failure names the record asked for.
    QTest::newRow("getAssessment") << Operation::getAssessment << std::optional<qint64>(42) << "GET /api/v1/assessments/42"
                                   << "GET /assessments/42" << true << true;
    QTest::newRow("getAssessmenstDimensions")
        << Operation::getAssessmenstDimensions << none << "GET /api/v1/assessments_dimensions"
        << "GET /api/v1/assessments_dimensions" << false << true;
    QTest::newRow("getUserAssessmentsValues") << Operation::getUserAssessmentsValues << none << "GET /api/v1/assessment_values"
                                              << "GET /api/v1/assessment_values" << false << true;
    // Shares its path with getUserAssessmentsValues; only the method tells the two apart.
    QTest::newRow("submitAssessmentValue") << Operation::submitAssessmentValue << none << "POST /api/v1/assessment_values"
                                           << "POST /api/v1/assessment_values" << false << false;
    QTest::newRow("getBodySegmentExercises")
        << Operation::getBodySegmentExercises << none << "GET /api/v1/body_segments/body_segment_exercises"
        << "GET /body_segments/body_segment_exercises" << false << true;
    QTest::newRow("getPrescribedExercise") << Operation::getPrescribedExercise << std::optional<qint64>(7)
                                           << "GET /api/v1/partner_exercises/7"
                                           << "GET /api/v1/partner_exercises/7" << true << true;
    // The path uses braces and receives the 3, while the subject has the colon form, which is no
    // placeholder. Messages therefore show :reliefId literally.
    QTest::newRow("nextPage: the subject keeps its placeholder")
        << Operation::nextPage << std::optional<qint64>(3) << "POST /api/v1/relief/3/next_page"
        << "POST /api/v1/relief/:reliefId/next_page" << false << true;
    // The subject ends with a slash that the request path does not have. Messages are compared
    // exactly, so the difference must stay.
    QTest::newRow("getTheme") << Operation::getTheme << none << "GET /api/v1/theme"
                              << "GET /theme/" << true << true;
    QTest::newRow("submitEvent") << Operation::submitEvent << none << "POST /api/v1/events"
                                 << "POST /api/v1/events" << false << false;

    // The request client's: the subject is the error text of a failed answer without one.
    QTest::newRow("fetchEquipment") << Operation::fetchEquipment << none << "GET /api/v1/exercises/equipment"
                                    << "Error fetchEquipment" << false << true;
    QTest::newRow("fetchTemplateAttributes")
        << Operation::fetchTemplateAttributes << none << "GET /api/v1/workout_templates/attributes"
        << "Error fetchTemplateAttributes" << false << true;
    QTest::newRow("getWorkoutFromAttributes")
        << Operation::getWorkoutFromAttributes << none << "GET /api/v1/workout_templates/generate_workout_from_attributes"
        << "Error getWorkoutFromAttributes" << false << true;
    QTest::newRow("getPregeneratedWorkouts") << Operation::getPregeneratedWorkouts << none << "GET /api/v1/workout_templates/list"
                                             << "Error getPregeneratedWorkouts" << false << true;
    // The placeholder sits in the middle of the path, and the subject has none, so the key does
    // not appear in the error text.
    QTest::newRow("getWorkout") << Operation::getWorkout << std::optional<qint64>(42)
                                << "GET /api/v1/workout_templates/42/generate_workout"
                                << "Error getWorkout" << false << true;
    QTest::newRow("getUserHealthScore") << Operation::getUserHealthScore << none << "GET /api/v1/movement_health/score"
                                        << "Error getUserHealthScore" << false << true;
    QTest::newRow("getUserBodyFlags") << Operation::getUserBodyFlags << none << "GET /api/v1/body_segments/user_body_flags"
                                      << "Error getUserBodyFlags" << false << true;
}

void TestZafiApi::operationTable()
{
    QFETCH(Operation, operation);
    QFETCH(std::optional<qint64>, key);
    QFETCH(QString, request);
    QFETCH(QString, subject);
    QFETCH(bool, notFoundIsNothing);
    QFETCH(bool, readsResult);

    const BackendOperation& row = backendOperation(operation);
    // The lookup must return the row of the operation asked for, and not merely some row.
    QCOMPARE(row.operation, operation);
    // The client is not a column of its own: subjects that start with "Error " belong to the
    // request client, the others to the resource client.
    QCOMPARE(row.client, subject.startsWith(u"Error ") ? Client::request : Client::resource);
    const QString method = row.method == http::Method::post ? QStringLiteral("POST ") : QStringLiteral("GET ");
    QCOMPARE(method + fillPlaceholder(row.path, key), request);
    // Filled with the same key as the path. Subjects without braces must come through unchanged.
    QCOMPARE(fillPlaceholder(row.subject, key), subject);
    QCOMPARE(row.notFound == NotFound::nothing, notFoundIsNothing);
    QCOMPARE(row.answer == Answer::result, readsResult);
}

void TestZafiApi::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "/api/v1/theme" << std::optional<qint64>() << "/api/v1/theme";
    QTest::newRow("at the end") << "/a/{id}" << std::optional<qint64>(42) << "/a/42";
    // Zero is a key like any other and must not be treated as missing. The name between the braces
    // plays no part in the replacement.
    QTest::newRow("inside, only the braces replaced") << "/a/{reliefId}/next" << std::optional<qint64>(0) << "/a/0/next";
    // This number lies just beyond the range in which a double holds each integer exactly. A
    // detour through floating point would end in 992 instead of 993.
    QTest::newRow("negative and large keys in decimal")
        << "/a/{id}" << std::optional<qint64>(-9007199254740993) << "/a/-9007199254740993";
    // No key is given here, which is fine because the text has nothing to fill.
    QTest::newRow("colon form is no placeholder") << "/a/:reliefId/next" << std::optional<qint64>() << "/a/:reliefId/next";
}

void TestZafiApi::placeholders()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, key);
    QFETCH(QString, expected);
    // Kept in a variable because the string_view in the next line only points into these bytes and
    // does not own them.
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(fillPlaceholder(std::string_view(utf8.constData(), std::size_t(utf8.size())), key), expected);
}

void TestZafiApi::unexpectedStatusMessage_data()
{
    // Selects the method, to show that the message is built the same way for both.
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("500 on a GET") << false << QStringLiteral("GET /assessments") << 500 << QByteArray(R"({"error":"boom"})")
                                  << R"(GET /assessments returned status 500 with the following response: "{"error":"boom"}")";
    QTest::newRow("404 on a list")
        << false << QStringLiteral("GET /api/v1/assessments_dimensions") << 404 << QByteArray("not here")
        << R"(GET /api/v1/assessments_dimensions returned status 404 with the following response: "not here")";
    // The test asks for 200, so another success code is reported as a failure as well.
    QTest::newRow("201 on a POST is a failure")
        << true << QStringLiteral("POST /api/v1/events") << 201 << QByteArray(R"({"id":1})")
        << R"(POST /api/v1/events returned status 201 with the following response: "{"id":1}")";
    // An empty body still gets its quotes, so the message keeps its form.
    QTest::newRow("empty body")
        << true << QStringLiteral("POST /api/v1/relief/:reliefId/next_page") << 401 << QByteArray()
        << R"(POST /api/v1/relief/:reliefId/next_page returned status 401 with the following response: "")";
    QTest::newRow("UTF-8 body text") << false << QStringLiteral("GET /theme/") << 503 << QByteArray("Zoë é ß")
                                     << R"(GET /theme/ returned status 503 with the following response: "Zoë é ß")";
}

void TestZafiApi::unexpectedStatusMessage()
{
    QFETCH(bool, post);
    QFETCH(QString, subject);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    _server->otherwise(TestReply::json(status, body));
    const ZafiApi api(_server->baseUrl(), "key");
    // The path doesn't matter, as the server gives the same reply to any request. The subject is
    // handed to expectStatus() separately and does not come from the URL.
    const ApiResponse response = post ? awaitTask(api.post("/api/v1/x", json::object{})) : get(api, "/api/v1/x");
    // An error status is not an exception at this level: the call returns normally, and only
    // expectStatus() turns the status into a failure.
    QCOMPARE(response.statusCode, status);

    const auto error = thrownBy<ApiClientError>([&] { response.expectStatus(200, subject); });
    QVERIFY(error);
    QCOMPARE(error->cause(), expected);
    // The three accessors must agree, with what() giving the text as UTF-8. The row with a
    // non-ASCII body checks that nothing is lost there.
    QCOMPARE(error->toString(), expected);
    QCOMPARE(QString::fromUtf8(error->what()), expected);
}

void TestZafiApi::readResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // empty: the read succeeds
    const QString subject = QStringLiteral("GET /assessments/3");
    QTest::newRow("good") << QByteArray(R"({"result":{"id":3}})") << QString();
    QTest::newRow("not JSON") << QByteArray("<html>oops</html>")
                              << R"(GET /assessments/3 returned invalid response "<html>oops</html>")";
    // The closing brace of the envelope is missing. The complete inner object must not be accepted
    // as a result.
    QTest::newRow("truncated JSON") << QByteArray(R"({"result":{"id":3})")
                                    << R"(GET /assessments/3 returned invalid response "{"result":{"id":3}")";
    QTest::newRow("not an object") << QByteArray("[1]") << R"(GET /assessments/3 returned invalid response "[1]")";
    QTest::newRow("no result") << QByteArray(R"({"data":{"id":3}})")
                               << R"(GET /assessments/3 returned invalid response "{"data":{"id":3}}")";
    // The JSON is valid and has a result, but the id is a text. The error arises in the reader
    // passed to readResult() and must come out in the same form as a parse error.
    QTest::newRow("wrong shape") << QByteArray(R"({"result":{"id":"3"}})")
                                 << R"(GET /assessments/3 returned invalid response "{"result":{"id":"3"}}")";
    QTest::newRow("empty body") << QByteArray() << R"(GET /assessments/3 returned invalid response "")";
}

void TestZafiApi::readResult()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    _server->on("GET", "/api/v1/assessments/3", TestReply::json(200, body));
    const ZafiApi api(_server->baseUrl(), "key");
    const ApiResponse response = get(api, "/api/v1/assessments/3");
    // Must pass without throwing, as each row answers with 200; the failures expected here come
    // from reading alone.
    response.expectStatus(200, QStringLiteral("GET /assessments/3"));

    // Stands in for a record's reader. as_object(), at() and as_int64() throw when the shape is
    // wrong, which readResult() has to turn into an ApiClientError.
    const auto readId = [](const json::value& result) { return result.as_object().at("id").as_int64(); };
    // Stays 0 when reading throws, so the last check also shows that no value was delivered along
    // with a failure.
    std::int64_t id = 0;
    const auto error = thrownBy<ApiClientError>([&] { id = response.readResult(QStringLiteral("GET /assessments/3"), readId); });
    // An empty expected text means that no error may occur; one comparison thus covers good and
    // bad rows.
    QCOMPARE(error ? error->cause() : QString(), expected);
    QCOMPARE(id, expected.isEmpty() ? 3 : 0);
}

void TestZafiApi::bodyCharset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("bytes");

    const QString name = QStringLiteral("Zoë é ß");
    const QByteArray utf8 = "{\"name\":\"" + name.toUtf8() + "\"}";
    // The same text with one byte for each of é, ë and ß, where UTF-8 needs two. Decoding it as
    // UTF-8 would not give the name back.
    const QByteArray latin1 = "{\"name\":\"" + name.toLatin1() + "\"}";
    QTest::newRow("no charset is UTF-8") << QByteArray("application/json") << utf8;
    // Answers without any content type get the same default as those that merely lack a charset.
    QTest::newRow("no content type is UTF-8") << QByteArray() << utf8;
    // A charset that can't be resolved falls back to UTF-8 and does not make the request fail.
    QTest::newRow("unknown charset is UTF-8") << QByteArray("application/json; charset=x-no-such") << utf8;
    QTest::newRow("named UTF-8") << QByteArray("application/json; charset=utf-8") << utf8;
    QTest::newRow("named Latin-1") << QByteArray("application/json; charset=ISO-8859-1") << latin1;
    // Parameter name and charset are matched without regard to case, the quotes are not part of
    // the name, and the blank after the semicolon is optional.
    QTest::newRow("named quoted, other case") << QByteArray("application/json;Charset=\"iso-8859-1\"") << latin1;
    // Views the UTF-16 code units as raw bytes, two for each unit, hence the doubled size. The
    // bytes have the host's order, so the row relies on a little-endian machine. QByteArray copies
    // them before the temporary string goes away.
    QTest::newRow("named UTF-16LE") << QByteArray("application/json; charset=utf-16le")
                                    << QByteArray(reinterpret_cast<const char*>(QString::fromUtf8(utf8).utf16()),
                                                  QString::fromUtf8(utf8).size() * 2);
}

void TestZafiApi::bodyCharset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, bytes);

    TestReply reply = TestReply::text(200, bytes, contentType);
    _server->otherwise(reply);
    const ZafiApi api(_server->baseUrl(), "key");
    const ApiResponse response = get(api, "/api/v1/theme");
    // The body is already decoded text here, so it must look the same for each charset.
    QCOMPARE(response.body, QStringLiteral(R"({"name":"Zoë é ß"})"));
    // Parsing starts from the decoded body, so the name comes out intact even when the bytes on
    // the wire were Latin-1 or UTF-16.
    const json::value parsed = response.parseBody(QStringLiteral("GET /theme/"));
    QCOMPARE(toQString(parsed.at("name").as_string()), QStringLiteral("Zoë é ß"));
}

void TestZafiApi::transportFailuresPassThrough_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("GET") << false;
    QTest::newRow("POST") << true;
}

void TestZafiApi::transportFailuresPassThrough()
{
    QFETCH(bool, post);
    // Nothing listens on the port, so the failure arises before there is any status or body to
    // judge.
    const ZafiApi api(QStringLiteral("http://127.0.0.1:%1/v2").arg(test::TestHttpServer::closedPort()), "key");
    const auto error = thrownBy<http::TransportError>(
        [&] { post ? awaitTask(api.post("/api/v1/events", json::object{})) : get(api, "/api/v1/assessments"); });
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::ConnectionRefusedError);
    // The message has to contain the request path, so that a log entry shows which call failed.
    // Both paths used above start with /api/v1/.
    QVERIFY2(error->message().contains(u"/api/v1/"), qPrintable(error->message()));
}

void TestZafiApi::silentServerTimesOut()
{
    // Set before the request starts, and undone in cleanup().
    http::setTransferTimeout(std::chrono::milliseconds(300));
    // The server takes the request but never answers, so only the client's own time limit can end
    // the wait.
    _server->otherwise(TestReply::silent());
    const ZafiApi api(_server->baseUrl(), "key");

    QElapsedTimer clock;
    clock.start();
    const auto error = thrownBy<http::TransportError>([&] { get(api, "/api/v1/assessments"); });
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::TimeoutError);
    // The bounds are loose on both sides of the 300 ms set above: at least 250 shows that the
    // client really waited, and less than 5000 that the lowered limit was the one in force.
    QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // A timed-out request must not be sent a second time.
    QCOMPARE(_server->requests().size(), 1);
}

void TestZafiApi::urlsWithoutHttpFailInTheTransport_data()
{
    QTest::addColumn<QString>("baseUrl");
    QTest::newRow("empty, the default before keys arrive") << QString();
    // Without a scheme the text is a relative URL, not a host name, so no server is contacted.
    QTest::newRow("no scheme") << QStringLiteral("example.com");
    // QNetworkAccessManager can read file URLs itself, so the client has to refuse the scheme
    // explicitly.
    QTest::newRow("local files are not served") << QStringLiteral("file:///");
}

void TestZafiApi::urlsWithoutHttpFailInTheTransport()
{
    QFETCH(QString, baseUrl);
    const ZafiApi api(baseUrl, "key");
    // With the file base this path would name a local file. The request must end in an error and
    // not return the file's content.
    const auto error = thrownBy<http::TransportError>([&] { get(api, "/etc/hostname"); });
    QVERIFY(error);
    // All three bases must give the same code, so callers need not tell an empty URL from an
    // unsupported one.
    QCOMPARE(error->code(), QNetworkReply::ProtocolUnknownError);
}

void TestZafiApi::requestOutlivesItsClient()
{
    TestReply slow = TestReply::json(200, R"({"result":1})");
    // Keeps the answer back so that the client is gone before it arrives.
    slow.delay = std::chrono::milliseconds(50);
    _server->otherwise(slow);
    auto api = std::make_unique<ZafiApi>(_server->baseUrl(), "old-key");
    // The parameter list is a temporary that ends with this statement, and the client goes in the
    // next one. The pending request may refer to neither.
    QCoro::Task<ApiResponse> pending = api->get("/api/v1/assessments", {{"user_id", "u"}});
    api.reset();
    QCOMPARE(awaitTask(std::move(pending)).body, QStringLiteral(R"({"result":1})"));
    // The key was taken from the client that no longer exists, so a request keeps the key it was
    // started with even if a client with another one takes over.
    QCOMPARE(_server->lastRequest().header("Authorization"), QByteArray("Apikey old-key"));
}

// Provides an event loop without a GUI, which both the client and the test server need. The moc
// output has to be included below because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestZafiApi)
#include "test_zafi_api.moc"
