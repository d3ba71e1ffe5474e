// The request client: URL joining as a table, then requests against a real HTTP server on
// loopback for headers, status validation, body decoding and transport failures.
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_components/src/services/api_client.h"

#include <QtTest>

#include <memory>

using namespace zafi;
using zafi::http::QueryParameters;
using zafi::test::awaitTask;
using zafi::test::TestReply;
using zafi::test::thrownBy;

// Slots are defined after the class: Qt 6.4's moc does not understand raw string literals and
// loses the class when one with an odd number of quotes sits inside it.
class TestApiClient : public QObject {
    Q_OBJECT

private:
    // Recreated by init() for each test function and each data row, so replies and recorded
    // requests of one row cannot show up in the next.
    std::unique_ptr<test::TestHttpServer> _server;

private slots:
    void init() { _server = std::make_unique<test::TestHttpServer>(); }
    void cleanup() { _server.reset(); }

    void url_data();
    void url();

    void getSendsHeaderPathAndQuery();

    void statusValidation_data();
    void statusValidation();

    void bodyDecoding_data();
    void bodyDecoding();

    void transportFailurePassesThrough();
};

void TestApiClient::url_data()
{
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QueryParameters>("parameters");
    QTest::addColumn<QString>("expected");

    const QueryParameters none;
    QTest::newRow("prefix of the base kept")
        << "http://h:8080/v2"
        << "/api/v1/exercises/equipment" << none << "http://h:8080/v2/api/v1/exercises/equipment";
    QTest::newRow("slash doubled at the seam") << "https://h/v2/"
                                               << "/api/v1/x" << none << "https://h/v2/api/v1/x";
    // Each pair of slashes is replaced once, without a second pass: "//a" and "//b" lose one
    // slash, while "///c" is a pair plus one and so keeps two.
    QTest::newRow("every doubled slash after the scheme") << "http://h//a"
                                                          << "//b///c" << none << "http://h/a/b//c";
    // A path that is itself a URL replaces the base altogether, prefix included, but its doubled
    // slashes still collapse.
    QTest::newRow("http path is the URL") << "http://h/v2"
                                          << "http://other:81/x//y" << none << "http://other:81/x/y";
    QTest::newRow("https path is the URL") << "http://h/v2"
                                           << "https://other/x" << none << "https://other/x";
    // The joined text holds ":/" twice, so even the doubled slash before v2 stays, although it
    // lies ahead of the query.
    QTest::newRow("second :/ stops the collapsing") << "http://h//v2?next=http://x"
                                                    << "/a" << none << "http://h//v2?next=http://x/a";
    // The joined path is /v2/./a/../../api/./x. The first ".." removes a, the second removes v2,
    // and each "." drops out, which leaves /api/x; dot segments can therefore climb out of the
    // base's prefix.
    QTest::newRow("dot segments resolved") << "http://h/v2/"
                                           << "./a/../../api/./x" << none << "http://h/api/x";
    QTest::newRow("trailing dot-dot keeps the slash") << "http://h/a/b"
                                                      << "/.." << none << "http://h/a/";
    QTest::newRow("parameters after ?, in order")
        << "http://h/v2"
        << "/api/v1/workout_templates/list" << QueryParameters{{"user_id", "a b"}, {"tags", "recommended"}}
        << "http://h/v2/api/v1/workout_templates/list?user_id=a%20b&tags=recommended";
    // The base already carries a query, so the new parameter continues it with & rather than
    // opening a second one with ?.
    QTest::newRow("parameters after & when a ? is there")
        << "http://h/v2?lang=de"
        << "" << QueryParameters{{"user_id", "u"}} << "http://h/v2?lang=de&user_id=u";
    // A bare plus in a query is commonly read as a space by form decoding, so the value 1+1 has to
    // travel as 1%2B1. The brackets in the key are encoded as well.
    QTest::newRow("brackets and plus encoded") << "http://h"
                                               << "/g" << QueryParameters{{"available_equipment[3]", "3"}, {"q", "1+1"}}
                                               << "http://h/g?available_equipment%5B3%5D=3&q=1%2B1";
    QTest::newRow("empty base leaves the path") << ""
                                                << "/api/v1/x" << none << "/api/v1/x";
}

void TestApiClient::url()
{
    QFETCH(QString, baseUrl);
    QFETCH(QString, path);
    QFETCH(QueryParameters, parameters);
    QFETCH(QString, expected);
    // FullyEncoded keeps the percent escapes in the compared text; a prettier format could decode
    // some of them and hide a difference.
    QCOMPARE(ApiClient(baseUrl, "key").url(path, parameters).toString(QUrl::FullyEncoded), expected);
}

void TestApiClient::getSendsHeaderPathAndQuery()
{
    _server->otherwise(TestReply::json(200, R"({"success":true,"result":[{"id":1}]})"));
    const ApiClient client(_server->baseUrl() + "/v2", "secret-1");
    const RequestClientResponse response =
        awaitTask(client.get("/api/v1/workout_templates/42/generate_workout", {{"user_id", "a b"}}));

    QCOMPARE(response.statusCode, 200);
    // The whole body comes back, success and result included: this client does not unwrap the
    // envelope.
    QCOMPARE(json::serialize(response.data), std::string(R"({"success":true,"result":[{"id":1}]})"));
    const test::RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/v2/api/v1/workout_templates/42/generate_workout"));
    QCOMPARE(request.rawQuery, QByteArray("user_id=a%20b"));
    QCOMPARE(request.header("authorization"), QByteArray("Apikey secret-1"));
    // The complete header set is compared, so an additional default header fails here too.
    const http::HttpHeaders expected{{"authorization", "Apikey secret-1"}};
    QCOMPARE(client.defaultHeaders(), expected);
}

void TestApiClient::statusValidation_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("201") << 201 << true;
    QTest::newRow("299") << 299 << true;
    // 299 and 300 pin the upper edge of the accepted range; a redirect status that reaches the
    // client counts as an error.
    QTest::newRow("300") << 300 << false;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("500") << 500 << false;
}

void TestApiClient::statusValidation()
{
    QFETCH(int, status);
    QFETCH(bool, accepted);
    _server->otherwise(TestReply::json(status, R"({"success":false})"));
    const ApiClient client(_server->baseUrl(), "key");

    // The status check inside the lambda runs only when get() returns. For a refused status it is
    // skipped, and the checks below examine the caught error instead.
    const auto error = thrownBy<RequestClientError>(
        [&] { QCOMPARE(awaitTask(client.get("/api/v1/movement_health/score")).statusCode, status); });
    QCOMPARE(!error, accepted);
    if (error) {
        QCOMPARE(error->reason(), RequestClientError::Reason::badStatus);
        QCOMPARE(error->statusCode(), status);
        QVERIFY2(error->message().contains(QString::number(status)), error->what());
    }
}

void TestApiClient::bodyDecoding_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // serialised data; empty: badBody
    QTest::newRow("JSON") << QByteArray("application/json") << QByteArray(R"({"name":"Zoë é ß"})") << R"({"name":"Zoë é ß"})";
    // In Latin-1 the ë is one byte, which is not valid UTF-8 at that place, so the row passes only
    // if the charset parameter is honoured before parsing.
    QTest::newRow("JSON in a named charset") << QByteArray("application/json; charset=iso-8859-1")
                                             << QStringLiteral(R"({"name":"Zoë é ß"})").toLatin1() << R"({"name":"Zoë é ß"})";
    // The serialiser writes doubles with an exponent, hence 2.5 appears as 2.5E0, while the
    // integer 1 stays as it is.
    QTest::newRow("+json media type") << QByteArray("application/problem+json") << QByteArray("[1,2.5]") << "[1,2.5E0]";
    // No body at all is a success with JSON null. The expected text is "null", not empty, because
    // an empty one marks a badBody row.
    QTest::newRow("empty body") << QByteArray("application/json") << QByteArray() << "null";
    // The body is JSON whatever the content type says.
    QTest::newRow("JSON as text/plain") << QByteArray("text/plain") << QByteArray("{\"a\":1}") << R"({"a":1})";
    QTest::newRow("JSON as text/html") << QByteArray("text/html") << QByteArray("[true]") << "[true]";
    QTest::newRow("JSON without a content type") << QByteArray() << QByteArray(R"({"name":"Zoë"})") << R"({"name":"Zoë"})";
    QTest::newRow("an HTML page") << QByteArray("text/html") << QByteArray("<html>sorry</html>") << QString();
    QTest::newRow("broken JSON") << QByteArray("application/json") << QByteArray(R"({"a":)") << QString();
}

void TestApiClient::bodyDecoding()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    _server->otherwise(TestReply::text(200, body, contentType));
    const ApiClient client(_server->baseUrl(), "key");

    // Stays empty when get() throws, which matches the empty expected text of the badBody rows;
    // the error check below then tells that a throw really happened.
    std::string data;
    const auto error = thrownBy<RequestClientError>(
        [&] { data = json::serialize(awaitTask(client.get("/api/v1/body_segments/user_body_flags")).data); });
    QCOMPARE(QString::fromStdString(data), expected);
    QCOMPARE(bool(error), expected.isEmpty());
    if (error)
        QCOMPARE(error->reason(), RequestClientError::Reason::badBody);
}

void TestApiClient::transportFailurePassesThrough()
{
    // The client points at a closed port, so no HTTP response ever exists and the failure must
    // arrive as TransportError, not wrapped in RequestClientError.
    const ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(test::TestHttpServer::closedPort()), "key");
    const auto error = thrownBy<http::TransportError>([&] { awaitTask(client.get("/api/v1/exercises/equipment")); });
    // Has to come before the next line, which dereferences the result.
    QVERIFY(error);
    QCOMPARE(error->code(), QNetworkReply::ConnectionRefusedError);
}

// The guiless main provides the core application and event loop that the network requests need,
// without requiring a display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
