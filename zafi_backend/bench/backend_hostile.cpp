// zafi-backend under hostile and heavy clients at once: keyless clients that each declare a 1 MiB
// body, send what the socket takes of it and stall (and connect again once dropped), clients that
// post full batches of answers (100 submissions) in a loop, and a probe that asks for the
// assessment list every 20 ms on its own connection. Prints the probe's latencies and the
// server's peak RSS. Run by hand (never from ctest):
//   zafi-backend-hostile-load [--exe PATH] [--slow 2000] [--batches 8] [--seconds 10]
//                             [--server-cpus 0-2] [--threads T]
#include "zafi_backend/bench/bench_options.h"
#include "zafi_backend/bench/bench_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace zafi::backend::bench;

namespace {

struct Args {
    std::string exe = ZAFI_BACKEND_EXE, serverCpus;
    int slow = 2000, batches = 8, seconds = 10, threads = 0;
};

Args parse(int argc, char** argv)
{
    Args a;
    parseBenchOptions(argc, argv, "zafi-backend-hostile-load",
                      {{"--exe", "PATH", text(a.exe)},
                       {"--slow", "2000", number(a.slow)},
                       {"--batches", "8", number(a.batches)},
                       {"--seconds", "10", number(a.seconds, 1)},
                       {"--server-cpus", "0-2", text(a.serverCpus)},
                       {"--threads", "T", number(a.threads)}});
    return a;
}

// A socket from 127.0.0.<1 + n % 8> (one client address per eighth of the clients), connected.
int connectFrom(int port, int n)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + std::uint32_t(n % 8));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int main(int argc, char** argv)
{
    const Args args = parse(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    const fs::path dir = fs::temp_directory_path() / ("zafi-hostile-" + std::to_string(getpid()));
    fs::create_directories(dir / "media");
    const std::string key = "hostile-load-key-0123456789";
    std::vector<std::string> serverArgs{args.exe,
                                        "--port",
                                        "0",
                                        "--db",
                                        (dir / "load.db").string(),
                                        "--media",
                                        (dir / "media").string(),
                                        "--fixtures",
                                        ZAFI_BACKEND_FIXTURES,
                                        "--api-key",
                                        key};
    if (args.threads > 0) {
        serverArgs.push_back("--threads");
        serverArgs.push_back(std::to_string(args.threads));
    }
    const BenchServer server = startBenchServer(serverArgs, args.serverCpus);
    const long rssStart = rssKb(server.pid);
    std::atomic<bool> stop{false};
    std::atomic<long> slowConnects{0}, batchesStored{0}, batchErrors{0}, peak{rssStart};
    std::vector<std::thread> threads;

    // Keyless slow bodies: 16 threads, each with its share of the sockets.
    const std::string header = "POST /api/v1/events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                               "Content-Length: 1048576\r\n\r\n";
    const std::string body((1 << 20) - 1, 'x');
    const int slowThreads = args.slow > 0 ? 16 : 0;
    for (int t = 0; t < slowThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<int> fds;
            for (int n = t; n < args.slow; n += slowThreads)
                fds.push_back(-1);
            while (!stop) {
                for (std::size_t i = 0; i < fds.size() && !stop; ++i) {
                    if (fds[i] >= 0) {
                        char chunk[4096];
                        const ssize_t got = recv(fds[i], chunk, sizeof chunk, MSG_DONTWAIT);
                        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                            close(fds[i]);
                            fds[i] = -1;
                        }
                    }
                    if (fds[i] < 0) {
                        fds[i] = connectFrom(server.port, int(i) * slowThreads + t);
                        if (fds[i] < 0)
                            continue;
                        ++slowConnects;
                        send(fds[i], header.data(), header.size(), MSG_NOSIGNAL);
                        send(fds[i], body.data(), body.size(), MSG_NOSIGNAL | MSG_DONTWAIT); // what the socket takes
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            for (int fd : fds)
                if (fd >= 0)
                    close(fd);
        });

    // Full batches of answers, one client each.
    std::string batch = "[";
    for (int i = 0; i < 100; ++i)
        batch += std::string(i ? "," : "") + R"({"user_id":"batch-)" + std::to_string(i) +
                 R"(","assessment_values":{"1":"1","3":{"left_value":"1","right_value":"2"},"5":"1","6":"1"}})";
    batch += "]";
    const std::string post = "POST /api/v1/assessment_values HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Apikey " + key +
                             "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(batch.size()) +
                             "\r\n\r\n" + batch;
    for (int b = 0; b < args.batches; ++b)
        threads.emplace_back([&] {
            Client client(server.port);
            while (!stop)
                (client.request(post) == 200 ? batchesStored : batchErrors)++;
        });

    std::vector<double> probes;
    long probeErrors = 0;
    {
        Client probe(server.port);
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the load is under way
        const auto end = Clock::now() + std::chrono::seconds(args.seconds);
        while (Clock::now() < end) {
            const auto t0 = Clock::now();
            const int status = probe.request(get("/api/v1/assessments", key));
            probes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            probeErrors += status != 200;
            peak = std::max(peak.load(), rssKb(server.pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const long peakHwm = rssKb(server.pid, "VmHWM:");
    stop = true;
    for (std::thread& t : threads)
        t.join();
    std::vector<double> sorted = probes;
    const double worst = sorted.empty() ? 0 : *std::max_element(sorted.begin(), sorted.end());
    std::printf("%d keyless slow-body clients (%ld connections made), %d batch clients (%ld batches of 100 stored, %ld "
                "failed)\n",
                args.slow, slowConnects.load(), args.batches, batchesStored.load(), batchErrors.load());
    std::printf("probe: %zu requests, errors %ld, p50 %.2f ms, p99 %.2f ms, max %.2f ms, over 100 ms: %ld\n", probes.size(),
                probeErrors, percentile(sorted, 0.5), percentile(sorted, 0.99), worst,
                long(std::count_if(probes.begin(), probes.end(), [](double ms) { return ms > 100; })));
    std::printf("server RSS: %ld KiB at start, peak %ld KiB (VmHWM %ld KiB)\n", rssStart, peak.load(), peakHwm);

    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
