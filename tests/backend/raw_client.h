#pragma once
// A bare TCP client on loopback for what an HTTP library would tidy away: bytes sent slowly or
// endlessly, half-closed sockets, connections left idle. Every wait is bounded by a time-out.
#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace zafi::backend::test {

struct RawAnswer {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class RawClient {
public:
    // Connects to 127.0.0.1:port, from the loopback address source (another 127.x.y.z is another client).
    explicit RawClient(int port, const char* source = "127.0.0.1");
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    [[nodiscard]] bool connected() const { return _fd >= 0; }
    // False once the peer stopped taking bytes (reset, closed).
    bool send(const std::string& bytes);
    void shutdownWrite();
    // One answer with a Content-Length body, or nullopt on time-out or close.
    std::optional<RawAnswer> read(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // The status line and header of an answer only (a large body stays unread).
    std::optional<RawAnswer> readHead(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Whether the peer closes (or resets) the connection within timeout.
    bool closedByPeer(std::chrono::milliseconds timeout);

private:
    bool fill(std::chrono::milliseconds timeout);
    std::optional<RawAnswer> readAnswer(std::chrono::milliseconds timeout, bool withBody);
    int _fd = -1;
    std::string _buffer;
};

// "GET path HTTP/1.1" with a Host header and the extra header lines given (each ending "\r\n").
std::string getRequest(const std::string& path, const std::string& extra = {});

} // namespace zafi::backend::test
