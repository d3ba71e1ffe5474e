#pragma once
// A real HTTP server on 127.0.0.1 for tests, running on its own threads inside the test
// process. It records every request it receives and answers from the handlers the test sets:
// a status, headers and a body, optionally after a delay, or never. Unrouted requests get 404.
#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace zafi::test {

struct RecordedRequest {
    QByteArray method;
    QString path; // percent-decoded
    QByteArray rawQuery; // as sent, without "?"; empty when there was none
    QList<std::pair<QString, QString>> query; // rawQuery decoded, in order ("+" is a space)
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    [[nodiscard]] bool hasHeader(const QByteArray& name) const;
    // The first value of the header, matched without regard to case; null when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
};

struct TestReply {
    int status = 200;
    QByteArray body;
    // Sent as "Content-Type" unless empty; an empty one sends no content type at all.
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds delay{0};
    bool neverAnswer = false; // hold the request until the server stops
    // With cutAfter >= 0 the answer announces the whole body (Content-Length) but sends only
    // its first cutAfter bytes, then closes the connection, or with stallAtCut holds it open
    // without sending more until the server stops.
    qsizetype cutAfter = -1;
    bool stallAtCut = false;
    // With lengthUnknown the body goes without Content-Length or chunking, ended only by the
    // server closing the connection (after cutAfter bytes when cutAfter >= 0).
    bool lengthUnknown = false;
    // With chunked the body goes in chunked transfer encoding instead (its end is marked).
    bool chunked = false;

    [[nodiscard]] static TestReply json(int status, QByteArray body);
    [[nodiscard]] static TestReply text(int status, QByteArray body, QByteArray contentType);
    [[nodiscard]] static TestReply silent();
    // A body that breaks off after `sent` bytes (see cutAfter).
    [[nodiscard]] static TestReply truncated(QByteArray body, QByteArray contentType, qsizetype sent, bool stall = false);
    // A body whose end is the connection's end (see lengthUnknown); cut after `sent` bytes
    // when sent >= 0.
    [[nodiscard]] static TestReply closeDelimited(QByteArray body, QByteArray contentType, qsizetype sent = -1);
};

class TestHttpServer {
public:
    using Handler = std::function<TestReply(const RecordedRequest&)>;

    // Listens on 127.0.0.1 at a free port; ready for requests when the constructor returns.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    [[nodiscard]] int port() const;
    // "http://127.0.0.1:<port>"
    [[nodiscard]] QString baseUrl() const;

    // Answers `method` requests for exactly `path` (decoded, without query); a later route for
    // the same method and path replaces the earlier one.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void on(const QByteArray& method, const QString& path, TestReply reply);
    // Answers every request no route takes.
    void otherwise(Handler handler);
    void otherwise(TestReply reply);

    // Requests in the order they arrived (recorded before they are answered).
    [[nodiscard]] QList<RecordedRequest> requests() const;
    [[nodiscard]] RecordedRequest lastRequest() const; // an empty record when there is none
    void clearRequests();

    // A loopback port with nothing listening on it (bound once, then released).
    [[nodiscard]] static int closedPort();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace zafi::test
