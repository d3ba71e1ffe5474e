// Read load on zafi-backend: keep-alive clients on loopback, one thread each, hammer one route at
// a time for a few seconds; requests/s, p50 and p99 per route and connection count. Then RSS of the
// server while clients seek through a large media file with byte ranges.
// Run by hand (never from ctest):
//   zafi-backend-read-load [--exe PATH] [--connections 8,64,512] [--seconds 5] [--threads T]
//                          [--media-mb 100] [--seekers 10]
// --exe runs another build of the server (an older one, for a comparison in the same run).
#include "zafi_backend/bench/bench_options.h"
#include "zafi_backend/bench/bench_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

struct Args {
    std::string exe = ZAFI_BACKEND_EXE;
    std::string db; // empty: a SQLite file in the run's folder
    std::string serverCpus; // e.g. "0-2": the server runs on these CPUs only
    std::vector<int> connections{8, 64, 512};
    int seconds = 5, threads = 0, mediaMb = 100, seekers = 10;
};

Args parse(int argc, char** argv)
{
    using namespace zafi::backend::bench;
    Args a;
    parseBenchOptions(argc, argv, "zafi-backend-read-load",
                      {{"--exe", "PATH", text(a.exe)},
                       {"--db", "postgresql://...", text(a.db)},
                       {"--server-cpus", "0-2", text(a.serverCpus)},
                       {"--connections", "8,64,512", numbers(a.connections)},
                       {"--seconds", "5", number(a.seconds, 1)},
                       {"--threads", "T", number(a.threads)},
                       {"--media-mb", "100", number(a.mediaMb, 1)},
                       {"--seekers", "10", number(a.seekers, 1)}});
    return a;
}

using zafi::backend::bench::BenchServer;
using zafi::backend::bench::percentile;
using Server = BenchServer;
using zafi::backend::bench::Client;
using zafi::backend::bench::get;

Server startServer(const Args& a, const fs::path& dir, const std::string& key)
{
    const std::string db = a.db.empty() ? (dir / "load.db").string() : a.db;
    if (!a.db.empty()) {
        const std::string seed = "'" + a.exe + "' seed --db '" + db + "' --fixtures '" ZAFI_BACKEND_FIXTURES "'";
        if (std::system(seed.c_str()) != 0)
            std::exit(1);
    }
    std::vector<std::string> args{
        a.exe,       "--port", "0", "--db", db, "--media", (dir / "media").string(), "--fixtures", ZAFI_BACKEND_FIXTURES,
        "--api-key", key};
    if (a.threads > 0) {
        args.push_back("--threads");
        args.push_back(std::to_string(a.threads));
    }
    return zafi::backend::bench::startBenchServer(std::move(args), a.serverCpus);
}

using zafi::backend::bench::rssKb;

// Every thread has its own connection and sends the same request text as soon as the previous
// answer is in, so the number of connections is also the highest number of requests under way.
void readRun(const Server& server, const std::string& name, const std::string& request, int connections, int seconds)
{
    std::atomic<long> errors{0};
    std::atomic<bool> go{false}, stop{false};
    std::mutex m;
    std::vector<double> all;
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([&] {
            Client client(server.port);
            std::vector<double> mine;
            // A thread opens its socket before it waits here, so that first connect is in none of
            // its samples.
            while (!go)
                std::this_thread::yield();
            while (!stop) {
                const auto t0 = Clock::now();
                const int status = client.request(request);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (status != 200)
                    ++errors;
            }
            const std::lock_guard lock(m);
            all.insert(all.end(), mine.begin(), mine.end());
        });
    const auto started = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    // A request under way is still finished and counted. The elapsed time is therefore taken after
    // the joins, so that it covers the same requests as the sample count it divides.
    stop = true;
    for (std::thread& t : threads)
        t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    const double p50 = percentile(all, 0.5), p99 = percentile(all, 0.99);
    std::printf("%-34s %5d conn  %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  errors %ld  rss %ld KiB\n", name.c_str(), connections,
                double(all.size()) / elapsed, p50, p99, errors.load(), rssKb(server.pid));
    std::fflush(stdout);
}

// Needs size > 0, because the offsets are taken modulo size; parse ensures it by raising
// --media-mb to at least 1.
void seekRun(const Server& server, const std::string& key, int seekers, std::uint64_t size, int seconds)
{
    const long before = rssKb(server.pid);
    std::atomic<bool> stop{false};
    std::atomic<long> requests{0}, errors{0}, peak{before};
    std::vector<std::thread> threads;
    for (int c = 0; c < seekers; ++c)
        threads.emplace_back([&, c] {
            Client client(server.port);
            // Fixed seeds, a different one per client: each run asks for the same sequences of
            // offsets, which keeps runs comparable.
            std::mt19937_64 random(std::uint64_t(c) + 1);
            while (!stop) {
                const std::uint64_t from = random() % size;
                // Players ask "from here on" and read a little; a bounded range keeps the client cheap.
                const std::uint64_t to = std::min(size - 1, from + 256 * 1024);
                const int status = client.request(
                    get("/media/big.mp4", key, "Range: bytes=" + std::to_string(from) + "-" + std::to_string(to) + "\r\n"));
                ++requests;
                // 206 is the answer to a range request; a 200 would mean the whole file was sent
                // and counts as an error here.
                if (status != 206)
                    ++errors;
            }
        });
    const auto started = Clock::now();
    while (Clock::now() - started < std::chrono::seconds(seconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Only this thread writes peak, so reading and storing it in two steps loses nothing. A
        // peak shorter than the 50 ms between two samples can go unnoticed.
        peak = std::max(peak.load(), rssKb(server.pid));
    }
    stop = true;
    for (std::thread& t : threads)
        t.join();
    std::printf("media seek: %d clients, %llu MB file: %ld range requests, errors %ld, RSS %ld KiB before, peak %ld KiB\n",
                seekers, static_cast<unsigned long long>(size >> 20), requests.load(), errors.load(), before, peak.load());
}

} // namespace

int main(int argc, char** argv)
{
    const Args args = parse(argc, argv);
    // An ignored signal stays ignored across fork and exec, so the server starts with this setting
    // too.
    signal(SIGPIPE, SIG_IGN);
    const fs::path dir = fs::temp_directory_path() / ("zafi-reads-" + std::to_string(getpid()));
    fs::create_directories(dir / "media");
    // Widened before the shift, so that sizes of 2048 MB and more do not overflow int; 100 gives
    // 104857600 bytes.
    const std::uint64_t size = std::uint64_t(args.mediaMb) << 20;
    {
        // The inner block closes the stream, so the file is complete on disk before the server
        // starts. Writing it in 1 MiB blocks avoids holding all of it in memory.
        std::ofstream big(dir / "media" / "big.mp4", std::ios::binary);
        std::vector<char> block(1 << 20, 'v');
        for (int i = 0; i < args.mediaMb; ++i)
            big.write(block.data(), std::streamsize(block.size()));
    }
    const std::string key = "read-load-key-0123456789";
    const Server server = startServer(args, dir, key);
    std::cout << "server " << args.exe << " pid " << server.pid << " port " << server.port << "\n";

    const std::string user = "load-user";
    {
        Client client(server.port);
        // The user id is spelled out in this text and must equal user above, otherwise the
        // per-user routes would be measured for somebody without answers. Assessment 3 is answered
        // per side, the others with one value.
        const std::string body =
            R"([{"user_id":"load-user","assessment_values":{"1":"1","3":{"left_value":"1","right_value":"2"},"5":"1"}}])";
        const int status = client.request(
            "POST /api/v1/assessment_values HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Apikey " + key +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        if (status != 200)
            std::cerr << "seeding the user's answers answered " << status << "\n";
    }
    const std::vector<std::pair<std::string, std::string>> routes{
        {"assessments", "/api/v1/assessments"},
        {"assessment_values (user)", "/api/v1/assessment_values?user_id=" + user},
        {"movement_health/score (user)", "/api/v1/movement_health/score?user_id=" + user},
        {"body_segment_exercises (user)", "/api/v1/body_segments/body_segment_exercises?user_id=" + user},
        {"user_body_flags (user)", "/api/v1/body_segments/user_body_flags?user_id=" + user},
    };
    // Runs follow each other, never side by side, so each line of output belongs to one route at
    // one connection count.
    for (int connections : args.connections)
        for (const auto& [name, path] : routes)
            readRun(server, name, get(path, key), connections, args.seconds);
    // Runs last on the same server, so its "before" figure includes what the read runs left in
    // memory.
    seekRun(server, key, args.seekers, size, args.seconds);

    kill(server.pid, SIGTERM);
    // The folder is removed only once the server has ended and no longer uses it. With ec a failed
    // removal does not throw.
    waitpid(server.pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
