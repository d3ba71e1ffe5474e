/*
 * Speaks just enough HTTP/1 over an IPv4 socket for tests to decide which bytes go out and when.
 * The constructor binds, then connects, and on a failure leaves _fd at -1, which the other methods
 * treat as not connected. Received bytes collect in _buffer through fill; readAnswer cuts one
 * answer off its front and leaves the rest for the next call. closedByPeer reads from the socket
 * past that buffer and discards what arrives, so it belongs after the last read.
 */
#include "tests/backend/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zafi::backend::test {

using Clock = std::chrono::steady_clock;

RawClient::RawClient(int port, const char* source)
{
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    // Binding before connecting fixes the client address the server sees; the port stays 0, so the
    // system picks it.
    if (_fd >= 0 && (::inet_pton(AF_INET, source, &from.sin_addr) != 1 ||
                     ::bind(_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)) {
        ::close(_fd);
        _fd = -1;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_fd >= 0 && ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(_fd);
        _fd = -1;
    }
}

RawClient::~RawClient()
{
    if (_fd >= 0)
        ::close(_fd);
}

bool RawClient::send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (_fd >= 0 && sent < bytes.size()) {
        // send may take a part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer an
        // error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return _fd >= 0;
}

void RawClient::shutdownWrite()
{
    if (_fd >= 0)
        ::shutdown(_fd, SHUT_WR);
}

bool RawClient::fill(std::chrono::milliseconds timeout)
{
    if (_fd < 0)
        return false;
    pollfd p{_fd, POLLIN, 0};
    if (::poll(&p, 1, int(timeout.count())) <= 0)
        return false;
    char chunk[16384];
    const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
    if (n <= 0)
        return false;
    _buffer.append(chunk, std::size_t(n));
    return true;
}

std::optional<RawAnswer> RawClient::read(std::chrono::milliseconds timeout)
{
    return readAnswer(timeout, true);
}

std::optional<RawAnswer> RawClient::readHead(std::chrono::milliseconds timeout)
{
    return readAnswer(timeout, false);
}

std::optional<RawAnswer> RawClient::readAnswer(std::chrono::milliseconds timeout, bool withBody)
{
    // One deadline covers header and body together: each fill gets what is left of the timeout, so
    // a peer that trickles bytes cannot extend it.
    const auto deadline = Clock::now() + timeout;
    const auto left = [&] {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    };
    std::size_t end;
    while ((end = _buffer.find("\r\n\r\n")) == std::string::npos)
        if (!fill(left()))
            return std::nullopt;
    RawAnswer a;
    // The head keeps the line end of its last header line (end + 2), so the loop below finds one
    // for each line; the erase removes all four separator bytes.
    const std::string head = _buffer.substr(0, end + 2);
    _buffer.erase(0, end + 4);
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12)
        return std::nullopt;
    // The code starts at index 9: "HTTP/1.1 200 OK" gives 200. The length check above leaves room
    // for its three digits.
    a.status = std::atoi(head.c_str() + 9);
    for (std::size_t at = head.find("\r\n") + 2; at < head.size();) {
        const std::size_t eol = head.find("\r\n", at);
        const std::string line = head.substr(at, eol - at);
        at = eol + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        std::size_t v = colon + 1;
        while (v < line.size() && line[v] == ' ')
            ++v;
        a.headers[name] = line.substr(v);
    }
    // The body stays in the buffer or the socket, so a further read on this connection would take
    // it for the start of an answer.
    if (!withBody)
        return a;
    const std::size_t length =
        a.headers.count("content-length") ? std::strtoull(a.headers["content-length"].c_str(), nullptr, 10) : 0;
    while (_buffer.size() < length)
        if (!fill(left()))
            return std::nullopt;
    a.body = _buffer.substr(0, length);
    _buffer.erase(0, length);
    return a;
}

bool RawClient::closedByPeer(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return true;
    }
    return true;
}

std::string getRequest(const std::string& path, const std::string& extra)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

} // namespace zafi::backend::test
