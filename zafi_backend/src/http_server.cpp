// The only translation unit that includes Boost.Beast and Boost.Asio: their templates are
// compiled once here.
#include "zafi_backend/src/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zafi::backend {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr std::size_t kFirstRead = 4096; // what an idle connection reads once its next request starts
constexpr std::size_t kFilePiece = 64 * 1024; // media are sent in pieces of this size
constexpr std::size_t kDrainLimit = 1 << 20; // bytes read and dropped after a refusal, before closing
constexpr std::chrono::milliseconds kDrainTime{1000};
constexpr std::chrono::milliseconds kRefusedWriteDeadline{2000}; // for the 503 of a connection over the cap

// One instance per engine, used by the sessions of every loop. The handlers and limits are filled
// in before the loops run and only read afterwards; the count is atomic because sessions on
// different threads change it.
struct Shared {
    HttpHandlers handlers;
    ServerLimits limits;
    std::atomic<int> connections{0};
};

// A malformed request (answered 400), as opposed to a client that left or ran out of time.
bool isParseError(const beast::error_code& ec)
{
    // bad_target merely supplies the category that the HTTP errors share. end_of_stream and
    // partial_message are in it too but mean that the peer closed, hence the exclusions. The size
    // limits also belong to it, so callers must test those first. Success and timeouts have other
    // categories and give false.
    return ec.category() == http::make_error_code(http::error::bad_target).category() && ec != http::error::end_of_stream &&
           ec != http::error::partial_message;
}

// One connection, run as a chain of asynchronous steps with one operation pending at a time. Each
// completion handler holds a shared_ptr to the session, so it lives as long as something is
// pending; a step that starts nothing new lets it be destroyed.
class Session : public std::enable_shared_from_this<Session> {
public:
    // The buffer's maximum leaves room for a full header plus one first read: with the default
    // limits 16384 + 4096 = 20480 bytes.
    Session(tcp::socket&& socket, Shared& shared)
        : _stream(std::move(socket)), _shared(shared), _buffer(shared.limits.maxHeaderBytes + kFirstRead)
    {
        // Refused connections are counted as well, for as long as their 503 and drain last.
        ++_shared.connections;
    }
    ~Session() { --_shared.connections; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start()
    {
        // The accept handler runs on the first loop's thread, while this socket may belong to
        // another loop. Dispatching moves the work to the socket's own loop. shared_from_this()
        // needs an owning shared_ptr, so this can't be done in the constructor.
        net::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

    // Over the connection cap: 503 and close, without reading a request.
    void startRefused()
    {
        net::dispatch(_stream.get_executor(), [self = shared_from_this()] {
            // Applies to this session alone and can only shorten the deadline: with the default of
            // 30 s it becomes 2 s.
            self->_writeDeadline = std::min(self->_shared.limits.writeDeadline, kRefusedWriteDeadline);
            self->refuse(503, "the server is at its connection limit; try again later");
        });
    }

private:
    const ServerLimits& limits() const { return _shared.limits; }

    // Keep-alive: waiting for the next request costs a socket and this object, no thread.
    void waitForRequest()
    {
        // A client may send its next request without waiting for the answer, so part or all of it
        // can already be in the buffer. Waiting for the socket here could then stall until the
        // idle timeout.
        if (_buffer.size() > 0)
            return readHeader();
        // The idle timeout covers only the wait for the first bytes. readHeader() replaces it with
        // the header deadline once they arrive.
        _stream.expires_after(limits().idleTimeout);
        _stream.async_read_some(_buffer.prepare(kFirstRead), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            if (ec)
                return self->close(); // idle too long, or the client left
            self->_buffer.commit(n);
            self->readHeader();
        });
    }

    void readHeader()
    {
        // A parser handles a single message, so each request gets a new one.
        _parser.emplace();
        // The parser takes a 32-bit header limit; a larger configured value is capped instead of
        // wrapping round to a small one.
        _parser->header_limit(std::uint32_t(std::min<std::size_t>(limits().maxHeaderBytes, UINT32_MAX)));
        _parser->body_limit(std::uint64_t(limits().maxBodyBytes));
        _stream.expires_after(limits().headerDeadline);
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
    }

    void onHeader(beast::error_code ec)
    {
        // Both errors mean an oversized header: the parser's own limit was hit, or the buffer
        // filled up first. They must be tested before isParseError(), which would turn them into a
        // 400.
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return refuse(431, "the request header is larger than " + std::to_string(limits().maxHeaderBytes) + " bytes");
        // A Content-Length above the limit already fails here, before the body is read.
        if (ec == http::error::body_limit)
            return refuse(413, "the body is larger than " + std::to_string(limits().maxBodyBytes) + " bytes");
        if (isParseError(ec))
            return refuse(400, "malformed request: " + ec.message());
        if (ec)
            return close(); // header deadline passed, or the client left
        const auto& header = _parser->get();
        // Repeated fields count one by one. With the default limit 100 fields pass and 101 are
        // refused.
        if (std::size_t(std::distance(header.begin(), header.end())) > limits().maxHeaderCount)
            return refuse(431, "the request has more than " + std::to_string(limits().maxHeaderCount) + " header fields");
        // A request without a body is complete after its header; reading on would be pointless.
        if (_parser->is_done())
            return answer();
        // Such a client holds its body back until it sees the interim answer, so this must be
        // written before the body is read. The header checks above have passed by now, so a
        // refused request never gets a 100.
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            // Static, because the buffer must outlive the asynchronous write. The size minus one
            // leaves out the terminating zero.
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            _stream.expires_after(_writeDeadline);
            net::async_write(_stream, net::buffer(kContinue, sizeof kContinue - 1),
                             [self = shared_from_this()](beast::error_code e, std::size_t) {
                                 if (e)
                                     return self->close();
                                 self->readBody();
                             });
            return;
        }
        readBody();
    }

    void readBody()
    {
        // Set once for the whole read, however many socket reads it takes; arriving bytes don't
        // extend it.
        _stream.expires_after(limits().bodyDeadline);
        http::async_read(_stream, _buffer, *_parser, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            // A chunked body announces no length, so its size can only be checked while it is
            // read.
            if (ec == http::error::body_limit)
                return self->refuse(413, "the body is larger than " + std::to_string(self->limits().maxBodyBytes) + " bytes");
            if (isParseError(ec))
                return self->refuse(400, "malformed request: " + ec.message());
            if (ec)
                return self->close(); // body deadline passed, or the client left
            self->answer();
        });
    }

    void answer()
    {
        // A reference into the parser. Whatever is needed later is copied or moved out before
        // _parser.reset(), after which it dangles.
        auto& message = _parser->get();
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        // Must follow the copy of target. It fills path and params for the handler, and path for
        // the error log below.
        request.parseTarget();
        const bool keepAlive = message.keep_alive();
        const bool head = message.method() == http::verb::head;
        const unsigned version = message.version();
        _parser.reset();

        Response response;
        try {
            // Runs on the loop's own thread, so the other connections of this loop wait until the
            // handler returns.
            response = _shared.handlers.answer(request);
        } catch (const std::exception& e) {
            std::cerr << "zafi-backend: " << request.method << " " << request.path << " failed: " << e.what() << "\n";
            // A failed handler doesn't end the connection: the 500 is sent with the keep-alive
            // choice of the request.
            response = _shared.handlers.refusal(500, "internal error");
        }
        send(std::move(response), version, keepAlive, head);
    }

    // Answers and closes: the rest of what the client sends is read and dropped for a moment, so
    // that the answer reaches it rather than a reset.
    void refuse(int status, const std::string& reason)
    {
        // After a refusal the position in the input is unreliable or the rest unwanted, so the
        // connection isn't reused: keepAlive is false and finish() takes the draining path. The
        // version 11 is Beast's notation for HTTP/1.1. For a connection over the cap there is no
        // parser and the reset does nothing.
        _parser.reset();
        send(_shared.handlers.refusal(status, reason), 11, false, false);
    }

    template <class Body>
    static void fill(http::response<Body>& message, const Response& response, unsigned version, bool keepAlive)
    {
        message.result(unsigned(response.status));
        message.version(version);
        if (!response.contentType.empty())
            message.set(http::field::content_type, response.contentType);
        // insert() adds a field even when the name exists, so a header listed twice is sent twice;
        // set() would keep only the last.
        for (const auto& [name, value] : response.headers)
            message.insert(name, value);
        // Must come after version(): whether a Connection field is needed depends on the HTTP
        // version.
        message.keep_alive(keepAlive);
    }

    void send(Response response, unsigned version, bool keepAlive, bool head)
    {
        // Kept in the session because finish() reads it only after the write has completed.
        _keepAlive = keepAlive;
        // HEAD and file answers go out as a header alone. Content-Length still states the full
        // size: HEAD for a 5000-byte file gets Content-Length 5000 and no body.
        if (head || response.file) {
            auto message = std::make_shared<http::response<http::empty_body>>();
            fill(*message, response, version, keepAlive);
            message->content_length(response.file ? response.file->length : response.body.size());
            if (response.file && !head) {
                // Moved into the session so that the descriptor stays open across the pieces,
                // after response is gone.
                _file = std::move(*response.file);
                write(std::move(message), [](Session& s) { s.sendFilePiece(); });
            } else {
                write(std::move(message), [](Session& s) { s.finish(); });
            }
            return;
        }
        auto message = std::make_shared<http::response<http::string_body>>();
        fill(*message, response, version, keepAlive);
        message->body() = std::move(response.body);
        // Derives Content-Length from the body, so it must follow the assignment of the body.
        message->prepare_payload();
        write(std::move(message), [](Session& s) { s.finish(); });
    }

    // Sends a message and then calls next with the session. async_write only refers to the
    // message, so the handler owns it until the write has ended.
    template <class Message, class Next>
    void write(std::shared_ptr<Message> message, Next next)
    {
        _stream.expires_after(_writeDeadline);
        // Taken before the call: arguments are evaluated in no fixed order, and the lambda's
        // capture may empty the pointer first.
        Message& m = *message;
        http::async_write(_stream, m,
                          [self = shared_from_this(), message = std::move(message), next](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return self->close();
                              next(*self);
                          });
    }

    // Sends one piece and is called again by its completion handler until nothing is left. A part
    // of 150000 bytes goes out as 65536, 65536 and 18928, if each read is full.
    void sendFilePiece()
    {
        if (_file.length == 0) {
            // A kept-alive connection may idle for long, so the descriptor and the piece's memory
            // are given back first. clear() would keep the capacity; the swap releases it.
            _file = FilePart{};
            std::vector<char>().swap(_piece);
            return finish();
        }
        _piece.resize(kFilePiece);
        const std::size_t want = std::size_t(std::min<std::uint64_t>(_file.length, _piece.size()));
        // pread takes its own offset and leaves the file position alone, so answers sharing a
        // descriptor don't disturb each other. It may return less than asked for; only what was
        // read is sent and counted.
        const ssize_t got = ::pread(*_file.fd, _piece.data(), want, off_t(_file.offset));
        if (got <= 0)
            return close(); // the file shrank under the answer: it cannot be finished
        _file.offset += std::uint64_t(got);
        _file.length -= std::uint64_t(got);
        _stream.expires_after(_writeDeadline);
        net::async_write(_stream, net::buffer(_piece.data(), std::size_t(got)),
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec)
                                 return self->close();
                             self->sendFilePiece();
                         });
    }

    void finish()
    {
        if (_keepAlive)
            return waitForRequest();
        beast::error_code ignored;
        // Only the sending side is shut: the client sees the end of the answer while its remaining
        // bytes can still be received.
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _buffer.clear();
        _drained = 0;
        // Set here and not in drain(), so it bounds all the drain reads together to one second.
        _stream.expires_after(kDrainTime);
        drain();
    }

    void drain()
    {
        // The dropped bytes are discarded before every read, so the buffer never grows; _drained
        // keeps the running total.
        _buffer.clear();
        _stream.async_read_some(_buffer.prepare(kFirstRead), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->_drained += n;
            if (ec || self->_drained > kDrainLimit)
                return self->close();
            self->drain();
        });
    }

    // Ends the chain: callers start nothing afterwards, so the session goes away with its last
    // handler. Shutdown errors are ignored because the peer may already be gone.
    void close()
    {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

    beast::tcp_stream _stream;
    Shared& _shared;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    // Initialised from _shared, which must therefore stay declared above it.
    std::chrono::milliseconds _writeDeadline = _shared.limits.writeDeadline;
    bool _keepAlive = false;
    FilePart _file;
    std::vector<char> _piece;
    std::size_t _drained = 0;
};

} // namespace

// One event loop per worker thread, each with its own connections: a connection's handlers always
// run on the thread that accepted it, with no locking between workers and no hand-over of work.
// The listening socket lives on the first loop and deals new connections out in turn.
struct HttpServer::Engine {
    using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

    // Yields at least one loop even for a count of zero or less, which loops.front() relies on.
    // The hint of 1 tells Asio that a single thread runs each loop.
    static std::vector<std::unique_ptr<net::io_context>> makeLoops(int count)
    {
        std::vector<std::unique_ptr<net::io_context>> loops;
        for (int i = 0; i < std::max(1, count); ++i)
            loops.push_back(std::make_unique<net::io_context>(1));
        return loops;
    }

    Engine(HttpHandlers handlers, ServerLimits limits, int threadCount)
        : loops(makeLoops(threadCount)), acceptor(*loops.front()), retry(*loops.front())
    {
        shared.handlers = std::move(handlers);
        shared.limits = limits;
        // Without a guard, run() would return on a loop that has no connection yet.
        for (auto& loop : loops)
            guards.emplace_back(loop->get_executor());
    }

    void accept()
    {
        // Round robin: three loops are served 0, 1, 2, 0. The counter needs no lock, since
        // accept() runs only on the thread that runs the first loop.
        net::io_context& target = *loops[next++ % loops.size()];
        // The new socket is bound to the target loop, but this handler runs on the acceptor's
        // loop, the first one.
        acceptor.async_accept(target, [this](beast::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted)
                return;
            if (ec) {
                // Out of descriptors or a transient failure: pause instead of spinning.
                std::cerr << "zafi-backend: accept failed: " << ec.message() << "\n";
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](beast::error_code e) {
                    if (!e)
                        accept();
                });
                return;
            }
            beast::error_code ignored;
            // Small writes leave at once instead of waiting for earlier data to be acknowledged.
            socket.set_option(tcp::no_delay(true), ignored);
            // Read before the session is made, because its constructor raises the count. With a
            // cap of 4096, the connection that finds 4095 others is served and the one that finds
            // 4096 is refused.
            const bool over = shared.connections.load() >= shared.limits.maxConnections;
            auto session = std::make_shared<Session>(std::move(socket), shared);
            if (over)
                session->startRefused();
            else
                session->start();
            accept();
        });
    }

    Shared shared; // first: sessions still held by the loops use it while the loops are destroyed
    // Declared before the guards, acceptor and timer: members are destroyed in reverse order, so
    // these go while their loops still exist.
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::vector<WorkGuard> guards;
    tcp::acceptor acceptor;
    net::steady_timer retry;
    std::size_t next = 0;
};

HttpServer::HttpServer(HttpHandlers handlers, ServerLimits limits, int threads)
    : _engine(std::make_unique<Engine>(std::move(handlers), limits, threads))
{ }

// Defined here because the unique_ptr's deleter needs the complete Engine, which the header only
// declares.
HttpServer::~HttpServer() = default;

int HttpServer::listen(const std::string& host, int port)
{
    beast::error_code ec;
    tcp::resolver resolver(*_engine->loops.front());
    const auto endpoints =
        resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || endpoints.empty())
        throw std::runtime_error("cannot resolve " + host + ": " + ec.message());
    // Only the first address is used; a name that resolves to several is not listened on at the
    // others.
    const tcp::endpoint endpoint = endpoints.begin()->endpoint();
    tcp::acceptor& a = _engine->acceptor;
    a.open(endpoint.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec keeps the first failure for the
    // exception below.
    if (!ec)
        a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec)
        a.bind(endpoint, ec);
    if (!ec)
        a.listen(net::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message());
    // Asked of the socket, not taken from the argument, since for port 0 the system picks the
    // number.
    return a.local_endpoint().port();
}

void HttpServer::run()
{
    // Queued before any loop runs, so the first loop has an accept waiting as soon as it starts.
    _engine->accept();
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread runs loop 0 itself: four loops need three extra
    // threads.
    for (std::size_t i = 1; i < _engine->loops.size(); ++i)
        workers.emplace_back([loop = _engine->loops[i].get()] { loop->run(); });
    _engine->loops.front()->run();
    for (std::thread& t : workers)
        t.join();
}

void HttpServer::stop()
{
    // A stopped loop stays stopped, so a run() that comes later returns at once. Connections still
    // open are not finished; their sessions are released when the engine is destroyed.
    for (auto& loop : _engine->loops)
        loop->stop();
}

} // namespace zafi::backend
