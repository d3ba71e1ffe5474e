/*
 * Runs a server process and talks to it over loopback TCP. startBenchServer forks, execs and waits
 * for the URL line, from which it takes the port that a Client connects to; the pid is what rssKb
 * needs. A Client keeps one socket and a buffer of unread bytes across requests, and after a
 * failure it connects again on the next request. percentile picks one rank out of samples the
 * caller has gathered.
 */
#pragma once
// Shared by the backend benchmarks: starting a zafi-backend process and reading its URL line, a
// blocking keep-alive client, the server's memory, and percentiles of latency samples.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace zafi::backend::bench {

struct BenchServer {
    pid_t pid = -1;
    std::string url; // line 1 of the server's output
    int port = 0;
};

// Runs args[0] with the other args, stdout to a pipe; returns once the URL line arrived (exits
// the benchmark when it does not). cpus ("0-2", "0,2"): the server may run on these only.
inline BenchServer startBenchServer(std::vector<std::string> args, const std::string& cpus = {})
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    BenchServer s;
    s.pid = fork();
    if (s.pid == 0) {
        // The child keeps the pipe only as its stdout. Both original descriptors are closed, so
        // the parent sees end of file once the process exits.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!cpus.empty()) {
            cpu_set_t set;
            CPU_ZERO(&set);
            std::stringstream in(cpus);
            // The CPU mask is set before execv because it survives that call. "0-2,5" splits into
            // "0-2" and "5"; atoi stops at the dash, so the loop runs from 0 to 2, then from 5 to
            // 5.
            for (std::string part; std::getline(in, part, ',');) {
                const std::size_t dash = part.find('-');
                const int from = std::atoi(part.c_str());
                const int to = dash == std::string::npos ? from : std::atoi(part.c_str() + dash + 1);
                for (int c = from; c <= to; ++c)
                    CPU_SET(c, &set);
            }
            sched_setaffinity(0, sizeof set, &set);
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which then reads end of file and gives up.
        _exit(127);
    }
    // The parent's own copy of the write end would keep the pipe open, and the loop below would
    // wait forever for a server that died early.
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        s.url += c;
    close(out[0]);
    const std::size_t colon = s.url.rfind(':');
    if (s.url.rfind("http://", 0) != 0 || colon == std::string::npos) {
        std::cerr << args[0] << " did not start\n";
        std::exit(1);
    }
    s.port = std::atoi(s.url.c_str() + colon + 1);
    return s;
}

// A blocking keep-alive HTTP/1.1 client on one socket: enough for fixed-length answers.
class Client {
public:
    explicit Client(int port) : _port(port) { connectNow(); }
    ~Client()
    {
        if (_fd >= 0)
            close(_fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The status, or 0 when the connection failed; the body is read and dropped.
    int request(const std::string& text, std::size_t* bodyBytes = nullptr)
    {
        if (_fd < 0 && !connectNow())
            return 0;
        if (!sendAll(text))
            return reset();
        std::string head;
        while (true) {
            const std::size_t end = _buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                head = _buffer.substr(0, end + 4);
                _buffer.erase(0, end + 4);
                break;
            }
            if (!fill())
                return reset();
        }
        int status = 0;
        std::sscanf(head.c_str(), "HTTP/1.%*d %d", &status);
        std::size_t length = 0;
        // Visits the text after each CRLF. The value starts at +17: 2 for the CRLF and 15 for the
        // header name; strtoull skips the blank before the digits.
        for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
            if (strncasecmp(head.c_str() + at + 2, "content-length:", 15) == 0)
                length = std::strtoull(head.c_str() + at + 17, nullptr, 10);
        }
        // length counts down to what is still to come: 100 declared with 30 buffered leaves 70 to
        // receive.
        while (_buffer.size() < length) {
            length -= _buffer.size();
            _buffer.clear();
            if (!fill())
                return reset();
        }
        _buffer.erase(0, length);
        if (bodyBytes)
            *bodyBytes = length;
        if (strcasestr(head.c_str(), "connection: close"))
            reset();
        return status;
    }

private:
    bool connectNow()
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(_port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        // Small requests go out at once; Nagle's algorithm could otherwise hold them back and
        // distort latencies.
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(_fd);
            _fd = -1;
            return false;
        }
        return true;
    }
    bool sendAll(const std::string& text)
    {
        std::size_t sent = 0;
        while (sent < text.size()) {
            // A write to a closed connection then returns an error instead of raising SIGPIPE,
            // which would end the benchmark.
            const ssize_t n = send(_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += std::size_t(n);
        }
        return true;
    }
    bool fill()
    {
        char chunk[65536];
        const ssize_t n = recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        _buffer.append(chunk, std::size_t(n));
        return true;
    }
    int reset()
    {
        if (_fd >= 0)
            close(_fd);
        _fd = -1;
        // Leftover bytes would otherwise be taken for the start of the next connection's first
        // answer.
        _buffer.clear();
        return 0;
    }
    int _port;
    int _fd = -1;
    std::string _buffer;
};

// A GET with the API key and extra header lines (each ending "\r\n").
inline std::string get(const std::string& path, const std::string& key, const std::string& extra = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Apikey " + key + "\r\n" + extra + "\r\n";
}

// Returns the number after the first status line that starts with field, or -1 when there is none,
// as for a process that is gone.
inline long rssKb(pid_t pid, const char* field = "VmRSS:")
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// p is a fraction from 0 to 1. Ten samples and 0.5 give index 5, the sixth smallest; 1.0 gives 10,
// capped to 9. The samples are left reordered.
inline double percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

} // namespace zafi::backend::bench
