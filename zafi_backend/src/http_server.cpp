// The only translation unit that includes Boost.Beast and Boost.Asio: their templates are
// compiled once here.
#include "zafi_backend/src/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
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

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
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

class Session;

struct Shared {
    HttpHandlers handlers;
    ServerLimits limits;
    std::atomic<int> connections{0};
    std::atomic<bool> draining{false};
    std::atomic<std::size_t> bodyBytes{0}; // reserved by bodies being read
    // Readers: a small pool per event loop (one shared queue for many threads was contended until
    // throughput collapsed); writers: one pool, as they take the store's write lock in turn.
    std::vector<std::unique_ptr<net::thread_pool>> readers;
    std::unique_ptr<net::thread_pool> writers;

    std::mutex mutex; // guards what follows
    std::unordered_map<std::string, int> perAddress; // open connections by client address
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;

    // Takes a place for one more connection from address; false when that address has its cap.
    bool admit(const std::string& address)
    {
        const std::lock_guard lock(mutex);
        int& count = perAddress[address];
        if (limits.maxConnectionsPerAddress > 0 && count >= limits.maxConnectionsPerAddress) {
            if (count == 0)
                perAddress.erase(address);
            return false;
        }
        ++count;
        return true;
    }
    void release(const std::string& address)
    {
        const std::lock_guard lock(mutex);
        const auto it = perAddress.find(address);
        if (it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
    }

    // Reserves room for a body of bytes among all bodies in flight.
    bool reserveBody(std::size_t bytes)
    {
        std::size_t now = bodyBytes.load();
        do {
            if (now + bytes > limits.maxBodyBytesInFlight)
                return false;
        } while (!bodyBytes.compare_exchange_weak(now, now + bytes));
        return true;
    }
};

// Says a failure at most once a second, with the count of those not said since.
class QuietLog {
public:
    void say(const std::string& line)
    {
        const auto now = std::chrono::steady_clock::now();
        const std::lock_guard lock(_mutex);
        if (now - _last < std::chrono::seconds(1)) {
            ++_held;
            return;
        }
        std::cerr << "zafi-backend: " << line;
        if (_held > 0)
            std::cerr << " (and " << _held << " more like it)";
        std::cerr << "\n";
        _held = 0;
        _last = now;
    }

private:
    std::mutex _mutex;
    std::chrono::steady_clock::time_point _last{};
    long _held = 0;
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

class Session : public std::enable_shared_from_this<Session> {
public:
    // admitted: the connection holds a place of its address (released with the session).
    Session(tcp::socket&& socket, Shared& shared, net::thread_pool& readers, std::string address, bool admitted)
        : _stream(std::move(socket)), _shared(shared), _readers(readers), _buffer(shared.limits.maxHeaderBytes + kFirstRead),
          _address(std::move(address)), _admitted(admitted)
    {
        ++_shared.connections;
    }
    ~Session()
    {
        releaseBody();
        if (_admitted)
            _shared.release(_address);
        {
            const std::lock_guard lock(_shared.mutex);
            _shared.sessions.erase(this);
        }
        --_shared.connections;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start()
    {
        {
            const std::lock_guard lock(_shared.mutex);
            _shared.sessions.emplace(this, weak_from_this());
        }
        net::dispatch(_stream.get_executor(), [self = shared_from_this()] {
            if (self->_shared.draining)
                return self->close();
            self->waitForRequest();
        });
    }

    // Draining: a connection waiting for its next request is closed; one under way finishes.
    void closeIfIdle()
    {
        net::dispatch(_stream.get_executor(), [self = shared_from_this()] {
            if (self->_idle)
                self->close();
        });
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

    // Keep-alive: waiting for the next request costs a socket and this object, no thread. A new
    // connection that has sent nothing yet gets the short first-byte deadline.
    void waitForRequest()
    {
        if (_buffer.size() > 0)
            return readHeader();
        _idle = true;
        _stream.expires_after(_served ? limits().idleTimeout : limits().firstByteDeadline);
        _stream.async_read_some(_buffer.prepare(kFirstRead), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->_idle = false;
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
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return refuse(431, "the request header is larger than " + std::to_string(limits().maxHeaderBytes) + " bytes");
        if (ec == http::error::body_limit)
            return refuse(413, "the body is larger than " + std::to_string(limits().maxBodyBytes) + " bytes");
        if (isParseError(ec))
            return refuse(400, "malformed request: " + ec.message());
        if (ec)
            return close(); // header deadline passed, or the client left
        _served = true;
        const auto& header = _parser->get();
        if (std::size_t(std::distance(header.begin(), header.end())) > limits().maxHeaderCount)
            return refuse(431, "the request has more than " + std::to_string(limits().maxHeaderCount) + " header fields");
        _request = Request{};
        _request.method = std::string(header.method_string());
        _request.target = std::string(header.target());
        for (const auto& field : header)
            _request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        _request.peer = _address;
        _request.parseTarget();
        if (_shared.handlers.screen) {
            if (std::optional<Response> early = _shared.handlers.screen(_request)) {
                const bool bodyFollows = !_parser->is_done();
                const bool keepAlive = header.keep_alive() && !bodyFollows;
                const bool head = header.method() == http::verb::head;
                const unsigned version = header.version();
                _parser.reset();
                return send(std::move(*early), version, keepAlive, head);
            }
        }
        if (_parser->is_done())
            return answer();
        // The body's room among all bodies in flight, taken before a byte of it is read.
        const std::size_t room = _parser->content_length() ? std::size_t(*_parser->content_length()) : limits().maxBodyBytes;
        if (!_shared.reserveBody(room))
            return refuse(503, "the server is busy reading other requests; try again later");
        _bodyReserved = room;
        if (beast::iequals(header[http::field::expect], "100-continue")) {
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

    void releaseBody()
    {
        if (_bodyReserved > 0)
            _shared.bodyBytes -= _bodyReserved;
        _bodyReserved = 0;
    }

    // The handler runs on a worker of its pool; the answer comes back to this connection's loop.
    void answer()
    {
        auto& message = _parser->get();
        auto request = std::make_shared<Request>(std::move(_request));
        request->body = std::move(message.body());
        const bool keepAlive = message.keep_alive();
        const bool head = message.method() == http::verb::head;
        const unsigned version = message.version();
        _parser.reset();
        net::thread_pool& pool = request->writes ? *_shared.writers : _readers;
        net::post(pool, [self = shared_from_this(), request, version, keepAlive, head] {
            Response response;
            try {
                response = self->_shared.handlers.answer(*request);
            } catch (const std::exception& e) {
                std::cerr << "zafi-backend: " << request->method << " " << request->path << " failed: " << e.what() << "\n";
                response = self->_shared.handlers.refusal(500, "internal error");
            }
            request->body = std::string(); // its room is given back below
            net::post(self->_stream.get_executor(), [self, response = std::move(response), version, keepAlive, head]() mutable {
                self->releaseBody();
                self->send(std::move(response), version, keepAlive, head);
            });
        });
    }

    // Answers and closes: the rest of what the client sends is read and dropped for a moment, so
    // that the answer reaches it rather than a reset.
    void refuse(int status, const std::string& reason)
    {
        _parser.reset();
        releaseBody();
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
        keepAlive = keepAlive && !_shared.draining;
        _keepAlive = keepAlive;
        if (head || response.file) {
            auto message = std::make_shared<http::response<http::empty_body>>();
            fill(*message, response, version, keepAlive);
            message->content_length(response.file ? response.file->length : response.body.size());
            if (response.file && !head) {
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
        if (_keepAlive && !_shared.draining)
            return waitForRequest();
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _buffer.clear();
        _drained = 0;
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
    net::thread_pool& _readers; // those of this connection's event loop
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    Request _request; // from the header, until the body arrives
    std::string _address;
    bool _admitted = false;
    bool _served = false; // a request's header has arrived on this connection
    bool _idle = false; // waiting for the first byte of a request
    std::size_t _bodyReserved = 0;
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

    Engine(HttpHandlers handlers, ServerLimits limits, ServerThreads threads)
        : loops(makeLoops(threads.loops)), acceptor(*loops.front()), retry(*loops.front())
    {
        shared.handlers = std::move(handlers);
        shared.limits = limits;
        const std::size_t perLoop = std::size_t(std::max(1, (threads.readers + int(loops.size()) - 1) / int(loops.size())));
        for (std::size_t i = 0; i < loops.size(); ++i)
            shared.readers.push_back(std::make_unique<net::thread_pool>(perLoop));
        shared.writers = std::make_unique<net::thread_pool>(std::size_t(std::max(1, threads.writers)));
        for (auto& loop : loops)
            guards.emplace_back(loop->get_executor());
    }

    void accept()
    {
        const std::size_t index = next++ % loops.size();
        acceptor.async_accept(*loops[index], [this, index](beast::error_code ec, tcp::socket socket) {
            if (ec == net::error::operation_aborted)
                return;
            if (ec) {
                // Out of descriptors or a transient failure: pause instead of spinning.
                acceptLog.say("accept failed: " + ec.message());
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](beast::error_code e) {
                    if (!e)
                        accept();
                });
                return;
            }
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const auto peer = socket.remote_endpoint(ignored);
            const std::string address = ignored ? std::string() : peer.address().to_string();
            const bool over = shared.connections.load() >= shared.limits.maxConnections;
            const bool admitted = !over && shared.admit(address);
            auto session = std::make_shared<Session>(std::move(socket), shared, *shared.readers[index], address, admitted);
            if (admitted)
                session->start();
            else
                session->startRefused();
            accept();
        });
    }

    Shared shared; // first: sessions still held by the loops use it while the loops are destroyed
    QuietLog acceptLog;
    // Declared before the guards, acceptor and timer: members are destroyed in reverse order, so
    // these go while their loops still exist.
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::vector<WorkGuard> guards;
    tcp::acceptor acceptor;
    net::steady_timer retry;
    std::size_t next = 0;
};

int usableCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

ServerThreads ServerThreads::forUsableCpus()
{
    const int cpus = usableCpuCount();
    ServerThreads t;
    t.loops = std::clamp(cpus, 1, 16);
    t.readers = std::clamp(2 * cpus, 2, 32); // a reader may wait on the disk or a remote database
    t.writers = 2; // writes take the store's write lock in turn
    return t;
}

HttpServer::HttpServer(HttpHandlers handlers, ServerLimits limits, ServerThreads threads)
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
    _engine->accept();
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < _engine->loops.size(); ++i)
        workers.emplace_back([loop = _engine->loops[i].get()] { loop->run(); });
    _engine->loops.front()->run();
    for (std::thread& t : workers)
        t.join();
    for (auto& pool : _engine->shared.readers)
        pool->join();
    _engine->shared.writers->join();
}

void HttpServer::stop()
{
    for (auto& pool : _engine->shared.readers)
        pool->stop();
    _engine->shared.writers->stop();
    for (auto& loop : _engine->loops)
        loop->stop();
}

int HttpServer::openConnections() const
{
    return _engine->shared.connections.load();
}

std::size_t HttpServer::bodyBytesInFlight() const
{
    return _engine->shared.bodyBytes.load();
}

void HttpServer::drain()
{
    Engine& e = *_engine;
    e.shared.draining = true;
    net::dispatch(*e.loops.front(), [&e] {
        beast::error_code ignored;
        e.acceptor.close(ignored);
        e.retry.cancel();
    });
    std::vector<std::shared_ptr<Session>> open;
    {
        const std::lock_guard lock(e.shared.mutex);
        for (const auto& [raw, weak] : e.shared.sessions)
            if (auto s = weak.lock())
                open.push_back(std::move(s));
    }
    for (const auto& s : open)
        s->closeIfIdle();
    open.clear();
    const auto deadline = std::chrono::steady_clock::now() + e.shared.limits.drainTimeout;
    while (e.shared.connections.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (e.shared.connections.load() > 0)
        std::cerr << "zafi-backend: " << e.shared.connections.load() << " connections still open after the drain time; closing\n";
    stop();
}

} // namespace zafi::backend
