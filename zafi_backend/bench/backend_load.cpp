// Load run: starts zafi-backend on a free loopback port with a fresh database, fires concurrent
// keep-alive clients at it (reads, assessment submissions, events), then stops it and checks in
// the database that every accepted submission and event was stored. Prints throughput and latency.
#include "zafi_backend/bench/bench_options.h"
#include "zafi_backend/bench/bench_server.h"

#include <boost/json.hpp>
#include <httplib.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace json = boost::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Args {
    int clients = 32, requests = 500, serverThreads = 16;
};

Args parse(int argc, char** argv)
{
    using namespace zafi::backend::bench;
    Args a;
    parseBenchOptions(argc, argv, "zafi-backend-load",
                      {{"--clients", "32", number(a.clients, 1)},
                       {"--requests", "500", number(a.requests, 1)},
                       {"--server-threads", "16", number(a.serverThreads, 1)}});
    return a;
}

using zafi::backend::bench::BenchServer;
using zafi::backend::bench::percentile;

// Port 0 leaves the choice of a free port to the system; the URL line read by startBenchServer
// tells which one it became.
BenchServer startServer(const std::filesystem::path& dir, const std::string& key, int threads)
{
    return zafi::backend::bench::startBenchServer({ZAFI_BACKEND_EXE, "--port", "0", "--db", (dir / "load.db").string(), "--media",
                                                   (dir / "media").string(), "--api-key", key, "--threads",
                                                   std::to_string(threads)});
}

// Returns the first column of the first row, or -1 when the statement cannot be prepared or yields
// no row. No real count equals -1, so a missing table or database makes the final comparison in
// main fail.
std::int64_t count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::int64_t n = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const Args args = parse(argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zafi-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "media");
    const std::string key = "load-test-key-0123456789";
    const BenchServer server = startServer(dir, key, args.serverThreads);

    std::atomic<long> errors{0}, submissions{0}, submittedValues{0}, events{0};
    std::mutex latencyMutex;
    std::vector<double> latencies;
    std::string firstError;

    const auto started = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < args.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client http(server.url);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            const httplib::Headers headers{{"Authorization", "Apikey " + key}};
            std::vector<double> own;
            own.reserve(std::size_t(args.requests));
            for (int r = 0; r < args.requests; ++r) {
                const std::string user = "load-" + std::to_string(c) + "-" + std::to_string(r % 4);
                const auto t0 = Clock::now();
                httplib::Result res{nullptr, httplib::Error::Unknown};
                bool submission = false, event = false;
                switch (r % 10) {
                case 0:
                case 1:
                case 2: res = http.Get("/api/v1/assessments", headers); break;
                case 3: res = http.Get("/api/v1/assessment_values", {{"user_id", user}}, headers); break;
                case 4:
                    res = http.Get("/api/v1/body_segments/body_segment_exercises",
                                   {{"user_id", user}, {"exclude_all_equipment", "true"}}, headers);
                    break;
                case 5: res = http.Get("/api/v1/movement_health/score", {{"user_id", user}}, headers); break;
                case 6:
                case 7: {
                    // One answer picked from the one-sided assessments, seconds for the video slider
                    // (4), and both sides of a two-sided one (2 or 3).
                    static const int others[] = {1, 5, 6, 7, 8, 9};
                    const json::value body = json::array{json::object{
                        {"user_id", user},
                        {"assessment_values",
                         json::object{{std::to_string(others[r % 6]), "1"},
                                      {"4", std::to_string(r % 30)},
                                      {r % 2 ? "2" : "3", json::object{{"left_value", "1"}, {"right_value", "2"}}}}}}};
                    res = http.Post("/api/v1/assessment_values", headers, json::serialize(body), "application/json");
                    submission = true;
                    break;
                }
                case 8: {
                    const json::value body = json::object{{"user_id", user},
                                                          {"name", "workout_started"},
                                                          {"ref_type", nullptr},
                                                          {"ref_id", nullptr},
                                                          {"properties", nullptr}};
                    res = http.Post("/api/v1/events", headers, json::serialize(body), "application/json");
                    event = true;
                    break;
                }
                default: res = http.Get("/api/v1/workout_templates/1/generate_workout", {{"user_id", user}}, headers);
                }
                own.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!res || res->status != 200) {
                    if (errors++ == 0) {
                        const std::lock_guard lock(latencyMutex);
                        firstError = res ? std::to_string(res->status) + " " + res->body : httplib::to_string(res.error());
                    }
                    continue;
                }
                if (submission) {
                    ++submissions;
                    submittedValues += 3; // one row per assessment answered
                }
                if (event)
                    ++events;
            }
            const std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), own.begin(), own.end());
        });
    }
    for (auto& t : clients)
        t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);

    sqlite3* db = nullptr;
    sqlite3_open((dir / "load.db").c_str(), &db);
    const std::int64_t storedValues = count(db, "SELECT COUNT(*) FROM assessment_values");
    const std::int64_t storedEvents = count(db, "SELECT COUNT(*) FROM events");
    sqlite3_close(db);
    std::filesystem::remove_all(dir);

    const long total = long(args.clients) * args.requests;
    std::printf("zafi-backend load: %d clients x %d requests, %d server threads\n", args.clients, args.requests,
                args.serverThreads);
    std::printf("  %ld requests in %.2f s: %.0f requests/s\n", total, seconds, double(total) / seconds);
    std::printf("  latency ms: p50 %.2f  p95 %.2f  p99 %.2f  max %.2f\n", percentile(latencies, 0.50),
                percentile(latencies, 0.95), percentile(latencies, 0.99), percentile(latencies, 1.0));
    std::printf("  errors: %ld%s%s\n", errors.load(), firstError.empty() ? "" : ", first: ", firstError.c_str());
    std::printf("  submissions accepted %ld (%ld values), stored values %lld\n", submissions.load(), submittedValues.load(),
                static_cast<long long>(storedValues));
    std::printf("  events accepted %ld, stored %lld\n", events.load(), static_cast<long long>(storedEvents));
    const bool ok =
        errors == 0 && storedValues == submittedValues && storedEvents == events && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf("  %s\n", ok ? "OK: no errors, nothing lost, clean shutdown" : "FAILED");
    return ok ? 0 : 1;
}
