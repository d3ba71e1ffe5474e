#pragma once
// The backend's HTTP/1.1 engine: event-driven (Boost.Beast on Boost.Asio), a fixed number of
// worker threads whatever the number of connections, and hard limits on what a client may cost.
// Every limit is a named constant and a field that the command line may change.
#include "zafi_backend/src/http_types.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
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
    static constexpr int kMaxConnections = 4096; // beyond it: 503 and close

    std::size_t maxHeaderBytes = kMaxHeaderBytes;
    std::size_t maxHeaderCount = kMaxHeaderCount;
    std::size_t maxBodyBytes = kMaxBodyBytes;
    std::chrono::milliseconds headerDeadline = kHeaderDeadline;
    std::chrono::milliseconds bodyDeadline = kBodyDeadline;
    std::chrono::milliseconds idleTimeout = kIdleTimeout;
    std::chrono::milliseconds writeDeadline = kWriteDeadline;
    int maxConnections = kMaxConnections;
};

struct HttpHandlers {
    // The answer to a whole request. Runs on a worker thread; may throw (answered 500).
    std::function<Response(Request&)> answer;
    // The answer for a request the engine refuses itself (status, reason): too large, malformed.
    std::function<Response(int, const std::string&)> refusal;
};

class HttpServer {
public:
    HttpServer(HttpHandlers handlers, ServerLimits limits, int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens (port 0: a free one); returns the port. Throws std::runtime_error.
    int listen(const std::string& host, int port);
    // Serves until stop(); returns once every worker has ended.
    void run();
    // From any thread, also before run().
    void stop();

private:
    struct Engine;
    std::unique_ptr<Engine> _engine;
};

} // namespace zafi::backend
