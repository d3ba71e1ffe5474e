/*
 * Collects request counts and latencies as they are observed and writes them out as text on
 * demand. One mutex guards the maps and the gauge list, so a rendering sees no half-made
 * observation. Gauges hold no value here; their callbacks run during render.
 */
#include "zafi_backend/src/metrics.h"

#include <sstream>

namespace zafi::backend {
namespace {

// A label value as the text format wants it: backslash, quote and newline escaped.
std::string label(const std::string& v)
{
    std::string out;
    for (const char c : v) {
        if (c == '\\' || c == '"')
            out += '\\';
        // A raw newline would end the sample line early, so it is replaced and the character
        // itself skipped.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

void Metrics::observe(const std::string& method, const std::string& route, int status, double seconds)
{
    const std::lock_guard lock(_mutex);
    ++_requests[{method, route, status}];
    Histogram& h = _latency[route];
    // Buckets are cumulative: 0.003 seconds raises 0.005 and every larger bound. A 3 second
    // request raises none and shows only in count.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i])
            ++h.buckets[i];
    ++h.count;
    h.sum += seconds;
}

void Metrics::addGauge(Gauge gauge)
{
    const std::lock_guard lock(_mutex);
    _gauges.push_back(std::move(gauge));
}

std::string Metrics::render() const
{
    std::ostringstream out;
    // The default of 6 digits would print a sum of 1234.56789 as 1234.57.
    out.precision(9);
    const std::lock_guard lock(_mutex);
    out << "# HELP zafi_backend_requests_total Requests answered, by method, route and status.\n"
           "# TYPE zafi_backend_requests_total counter\n";
    for (const auto& [key, count] : _requests)
        out << "zafi_backend_requests_total{method=\"" << label(std::get<0>(key)) << "\",route=\"" << label(std::get<1>(key))
            << "\",status=\"" << std::get<2>(key) << "\"} " << count << "\n";
    out << "# HELP zafi_backend_request_duration_seconds Time from a request's arrival at its handler to its answer.\n"
           "# TYPE zafi_backend_request_duration_seconds histogram\n";
    for (const auto& [route, h] : _latency) {
        const std::string r = label(route);
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out << "zafi_backend_request_duration_seconds_bucket{route=\"" << r << "\",le=\"" << kBuckets[i] << "\"} "
                << h.buckets[i] << "\n";
        // The +Inf bucket is the count itself, as it covers every observation.
        out << "zafi_backend_request_duration_seconds_bucket{route=\"" << r << "\",le=\"+Inf\"} " << h.count << "\n";
        out << "zafi_backend_request_duration_seconds_sum{route=\"" << r << "\"} " << h.sum << "\n";
        out << "zafi_backend_request_duration_seconds_count{route=\"" << r << "\"} " << h.count << "\n";
    }
    // The callbacks run with the mutex held, so they must not call back into this object. Name and
    // help are written unescaped and must be fit for the format.
    for (const Gauge& g : _gauges) {
        out << "# HELP " << g.name << " " << g.help << "\n# TYPE " << g.name << " gauge\n";
        out << g.name << " " << g.read() << "\n";
    }
    return out.str();
}

} // namespace zafi::backend
