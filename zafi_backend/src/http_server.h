#pragma once
// The backend's HTTP/1.1 engine: event-driven (Boost.Beast on Boost.Asio), a fixed number of
// worker threads whatever the number of connections, and hard limits on what a client may cost.
// Every limit is a named constant and a field that the command line may change.
#include "zafi_backend/src/http_types.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zafi::backend {

struct ServerLimits {
    static constexpr std::size_t kMaxHeaderBytes = 16 * 1024; // request line and every header together
    static constexpr std::size_t kMaxHeaderCount = 100;
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;
    static constexpr std::chrono::milliseconds kHeaderDeadline{10'000}; // from a request's first byte to its blank line
    static constexpr std::chrono::milliseconds kBodyDeadline{30'000}; // for the whole body
    static constexpr std::chrono::milliseconds kIdleTimeout{30'000}; // keep-alive wait for the next request
    static constexpr std::chrono::milliseconds kWriteDeadline{30'000}; // for each piece written
    static constexpr std::chrono::milliseconds kFirstByteDeadline{5'000}; // a new connection's wait for its first byte
    static constexpr std::chrono::milliseconds kDrainTimeout{10'000}; // on stop: for requests under way to finish
    static constexpr int kMaxConnections = 4096; // beyond it: 503 and close
    static constexpr int kMaxConnectionsPerAddress = 512; // from one client address; 0: no cap
    static constexpr std::size_t kMaxBodyBytesInFlight = 64 << 20; // all bodies being read at once

    std::size_t maxHeaderBytes = kMaxHeaderBytes;
    std::size_t maxHeaderCount = kMaxHeaderCount;
    std::size_t maxBodyBytes = kMaxBodyBytes;
    std::chrono::milliseconds headerDeadline = kHeaderDeadline;
    std::chrono::milliseconds bodyDeadline = kBodyDeadline;
    std::chrono::milliseconds idleTimeout = kIdleTimeout;
    std::chrono::milliseconds writeDeadline = kWriteDeadline;
    std::chrono::milliseconds firstByteDeadline = kFirstByteDeadline;
    std::chrono::milliseconds drainTimeout = kDrainTimeout;
    int maxConnections = kMaxConnections;
    int maxConnectionsPerAddress = kMaxConnectionsPerAddress;
    std::size_t maxBodyBytesInFlight = kMaxBodyBytesInFlight;
};

// How many threads of each kind serve: event loops (sockets only, never blocked) and the workers
// that run the handlers (database work may wait on disk, locks or a remote server).
struct ServerThreads {
    int loops = 1;
    int readers = 2; // handlers that only read
    int writers = 1; // handlers that store something (set Request::writes)
    // Defaults for the CPUs this process may run on (its affinity mask, not the machine's count).
    static ServerThreads forUsableCpus();
};

// The CPUs the process may run on (sched_getaffinity), at least 1.
[[nodiscard]] int usableCpuCount();

struct HttpHandlers {
    // Looks at a request once its header has arrived, before any of its body is read (the body is
    // empty). An answer given here is sent at once, the body is never read and the connection
    // closes when one was declared. May set Request::writes. Runs on an event loop: no blocking.
    std::function<std::optional<Response>(Request&)> screen;
    // The answer to a whole request. Runs on a worker thread; may throw (answered 500).
    std::function<Response(Request&)> answer;
    // The answer for a request the engine refuses itself (status, reason): too large, malformed.
    std::function<Response(int, const std::string&)> refusal;
};

class HttpServer {
public:
    HttpServer(HttpHandlers handlers, ServerLimits limits, ServerThreads threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens (port 0: a free one); returns the port. Throws std::runtime_error.
    int listen(const std::string& host, int port);
    // Serves until stop(); returns once every worker has ended.
    void run();
    // From any thread, also before run(): ends at once, dropping requests under way.
    void stop();
    // From any thread: stops accepting, closes connections waiting between requests, lets the
    // requests under way finish and be answered (with "Connection: close"), then stops. Past
    // limits.drainTimeout it stops anyway.
    void drain();
    [[nodiscard]] int openConnections() const;
    [[nodiscard]] std::size_t bodyBytesInFlight() const;

private:
    struct Engine;
    std::unique_ptr<Engine> _engine;
};

} // namespace zafi::backend
