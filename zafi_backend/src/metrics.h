#pragma once
// Request counts by route and status and a latency histogram, with gauges read when asked, in
// the Prometheus text format (version 0.0.4). Thread-safe.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace zafi::backend {

class Metrics {
public:
    static constexpr std::array<double, 10> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.5, 2.5};

    struct Gauge {
        std::string name, help;
        std::function<double()> read;
    };

    // route: the route's pattern ("/api/v1/assessments/{id}"), never the path asked for.
    void observe(const std::string& method, const std::string& route, int status, double seconds);
    void addGauge(Gauge gauge);
    [[nodiscard]] std::string render() const;

private:
    struct Histogram {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex _mutex;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> _requests;
    std::map<std::string, Histogram> _latency; // by route
    std::vector<Gauge> _gauges;
};

} // namespace zafi::backend
