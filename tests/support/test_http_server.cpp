/*
 * Runs an httplib server on a loopback port in a thread of its own. State::serve() takes in the
 * requests: it records each one, picks a handler by method and path, runs it and turns the
 * TestReply into a plain, chunked, close-delimited or truncated answer. The test's thread and the
 * server's threads share the records, routes and stop flag under one mutex. Destruction first
 * wakes the replies that are being held back, then stops the server and joins its thread.
 */
#include "tests/support/test_http_server.h"

#include <httplib.h>

#include <QTcpServer>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zafi::test {

namespace {

// Keeps the order and the duplicates: "a=1&b&a=x+y" gives (a, 1), (b, null string), (a, "x y").
// Only the first '=' of an item separates, so a value may contain more of them.
QList<std::pair<QString, QString>> decodeQuery(const QByteArray& rawQuery)
{
    QList<std::pair<QString, QString>> query;
    if (rawQuery.isEmpty())
        return query;
    // The '+' must become a space before percent-decoding; the other way round an encoded plus,
    // "%2B", would end up as a space too.
    const auto decode = [](QByteArray part) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' ')));
    };
    for (const QByteArray& item : rawQuery.split('&')) {
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            query.append({decode(item), QString()});
        else
            query.append({decode(item.left(equals)), decode(item.mid(equals + 1))});
    }
    return query;
}

// The explicit size keeps zero bytes inside a binary body.
QByteArray toBytes(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string toStd(const QByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

struct TestHttpServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards `stopping`, `requests`, `routes` and `fallback`; `stopped` is notified when
    // `stopping` turns true.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    QList<RecordedRequest> requests;
    std::map<std::pair<QByteArray, QString>, Handler> routes;
    Handler fallback = [](const RecordedRequest&) { return TestReply::text(404, "no route", "text/plain"); };

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        RecordedRequest record;
        record.method = toBytes(request.method);
        record.path = QString::fromStdString(request.path);
        // The query is cut from the undecoded target, so rawQuery keeps the client's own encoding:
        // "/a?x=%20" records "x=%20", while the decoded pair holds a space.
        const std::string::size_type mark = request.target.find('?');
        if (mark != std::string::npos)
            record.rawQuery = toBytes(request.target.substr(mark + 1));
        record.query = decodeQuery(record.rawQuery);
        for (const auto& [name, value] : request.headers)
            record.headers.append({toBytes(name), toBytes(value)});
        record.body = toBytes(request.body);

        // The handler is copied under the lock but runs without it, so it may itself call on() or
        // requests(), and a slow handler does not block other requests. The request is recorded
        // before the handler runs, so a client that has its answer also finds its request in
        // requests().
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            requests.append(record);
            // The path must match exactly and the query plays no part: a route for "/a" also
            // answers "/a?x=1".
            const auto route = routes.find({record.method, record.path});
            handler = route != routes.end() ? route->second : fallback;
        }
        const TestReply reply = handler(record);

        // Waiting on the condition instead of sleeping lets the destructor end the delay early.
        // The wait releases the mutex, so other requests go on meanwhile.
        if (reply.neverAnswer || reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            if (reply.neverAnswer)
                stopped.wait(lock, [this] { return stopping; });
            else
                stopped.wait_for(lock, reply.delay, [this] { return stopping; });
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(toStd(name), toStd(value));
        // The order decides when several options are set: chunked wins and ignores cutAfter, while
        // a reply of unknown length applies cutAfter itself.
        if (reply.chunked) {
            // The provider runs after serve() has returned and `reply` is gone, so it shares
            // ownership of a copy of the body.
            auto body = std::make_shared<const std::string>(toStd(reply.body));
            response.set_chunked_content_provider(toStd(reply.contentType), [body](std::size_t offset, httplib::DataSink& sink) {
                // Each call sends at most 16384 bytes: a body of 40000 goes out as 16384, 16384
                // and 7232, and the next call ends it.
                if (offset < body->size())
                    return sink.write(body->data() + offset, std::min<std::size_t>(16384, body->size() - offset));
                sink.done();
                return true;
            });
            return;
        }
        if (reply.lengthUnknown) {
            serveCloseDelimited(reply, response);
            return;
        }
        if (reply.cutAfter >= 0) {
            serveTruncated(reply, response);
            return;
        }
        if (!reply.contentType.isEmpty())
            response.set_header("Content-Type", toStd(reply.contentType));
        response.body = toStd(reply.body);
    }

    // Announces no length, so the client learns the end of the body from the closing connection.
    void serveCloseDelimited(const TestReply& reply, httplib::Response& response)
    {
        auto body = std::make_shared<const std::string>(toStd(reply.body));
        const std::size_t end =
            reply.cutAfter >= 0 ? std::min<std::size_t>(std::size_t(reply.cutAfter), body->size()) : body->size();
        // A cut at or beyond the end counts as none: for 10 bytes, cutAfter 4 sends 4 and drops
        // the connection, cutAfter 10 ends normally.
        const bool cut = end < body->size();
        response.set_content_provider(toStd(reply.contentType), [body, end, cut](std::size_t offset, httplib::DataSink& sink) {
            if (offset < end)
                return sink.write(body->data() + offset, std::min<std::size_t>(16384, end - offset));
            if (cut)
                return false; // drops the connection
            sink.done();
            return true;
        });
    }

    // Announces the full size but sends only the first part: with 100 bytes and cutAfter 30 the
    // client is promised 100 and gets 30.
    void serveTruncated(const TestReply& reply, httplib::Response& response)
    {
        auto body = std::make_shared<const std::string>(toStd(reply.body));
        const std::size_t cut = std::min<std::size_t>(std::size_t(reply.cutAfter), body->size());
        const bool stall = reply.stallAtCut;
        response.set_content_provider(body->size(), toStd(reply.contentType),
                                      [this, body, cut, stall](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          if (offset < cut)
                                              return sink.write(body->data() + offset, std::min(length, cut - offset));
                                          // A stalled reply keeps the connection open and silent
                                          // until the server object is destroyed. Using `this`
                                          // here is possible because the destructor joins the
                                          // server thread before State is freed.
                                          if (stall) {
                                              std::unique_lock lock(mutex);
                                              stopped.wait(lock, [this] { return stopping; });
                                          }
                                          return false; // drops the connection with the body incomplete
                                      });
    }
};

TestReply TestReply::json(int status, QByteArray body)
{
    TestReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

TestReply TestReply::text(int status, QByteArray body, QByteArray contentType)
{
    TestReply reply = json(status, std::move(body));
    reply.contentType = std::move(contentType);
    return reply;
}

TestReply TestReply::silent()
{
    TestReply reply;
    reply.neverAnswer = true;
    return reply;
}

// A negative `sent` turns the cut off, and the body then goes out whole as a plain answer.
TestReply TestReply::truncated(QByteArray body, QByteArray contentType, qsizetype sent, bool stall)
{
    TestReply reply = text(200, std::move(body), std::move(contentType));
    reply.cutAfter = sent;
    reply.stallAtCut = stall;
    return reply;
}

TestReply TestReply::closeDelimited(QByteArray body, QByteArray contentType, qsizetype sent)
{
    TestReply reply = text(200, std::move(body), std::move(contentType));
    reply.cutAfter = sent;
    reply.lengthUnknown = true;
    return reply;
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    return !header(name).isNull();
}

// The first match wins, whatever its case. A null result means the header is absent; a header
// without a value comes back empty but not null, and hasHeader() relies on that difference.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QByteArray("") : value;
    }
    return {};
}

TestHttpServer::TestHttpServer() : _state(std::make_unique<State>())
{
    State& state = *_state;
    state.server.set_tcp_nodelay(true);
    // One request per connection ("Connection: close" on every answer): an idle kept-alive
    // connection would hold the server's shutdown for its whole keep-alive time-out.
    state.server.set_keep_alive_max_count(1);
    // The reference stays valid because State lives on the heap and owns the server that holds
    // this handler.
    const auto serve = [&state](const httplib::Request& request, httplib::Response& response) { state.serve(request, response); };
    const char* const anyPath = ".*";
    state.server.Get(anyPath, serve);
    state.server.Post(anyPath, serve);
    state.server.Put(anyPath, serve);
    state.server.Patch(anyPath, serve);
    state.server.Delete(anyPath, serve);
    state.server.Options(anyPath, serve);

    // Binding happens before the thread starts, so the port is known and a failure can be thrown
    // from here.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port <= 0)
        throw std::runtime_error("test HTTP server: no loopback port to bind");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Returning only once the server runs means that the destructor's stop() meets a running
    // server.
    while (!state.server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            state.server.stop();
            state.thread.join();
            throw std::runtime_error("test HTTP server: did not start listening");
        }
        std::this_thread::yield();
    }
}

TestHttpServer::~TestHttpServer()
{
    {
        // Set under the mutex, so a reply that has just checked the flag and is about to wait
        // cannot miss the notification. Without the wake-up a silent reply would keep its thread
        // busy and the join below would not return.
        const std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    _state->server.stop();
    _state->thread.join();
}

int TestHttpServer::port() const
{
    return _state->port;
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_state->port);
}

// A second call for the same method and path replaces the first, also while the server runs.
void TestHttpServer::on(const QByteArray& method, const QString& path, Handler handler)
{
    const std::lock_guard lock(_state->mutex);
    _state->routes[{method, path}] = std::move(handler);
}

void TestHttpServer::on(const QByteArray& method, const QString& path, TestReply reply)
{
    on(method, path, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void TestHttpServer::otherwise(Handler handler)
{
    const std::lock_guard lock(_state->mutex);
    _state->fallback = std::move(handler);
}

void TestHttpServer::otherwise(TestReply reply)
{
    otherwise([reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

// Returns a copy, which later requests do not change.
QList<RecordedRequest> TestHttpServer::requests() const
{
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

RecordedRequest TestHttpServer::lastRequest() const
{
    const std::lock_guard lock(_state->mutex);
    return _state->requests.isEmpty() ? RecordedRequest{} : _state->requests.constLast();
}

void TestHttpServer::clearRequests()
{
    const std::lock_guard lock(_state->mutex);
    _state->requests.clear();
}

int TestHttpServer::closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. Once the probe is closed, connections to it are
    // refused as long as nothing else binds it.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("test HTTP server: no loopback port to probe");
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace zafi::test
