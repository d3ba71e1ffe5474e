// The figures the benchmarks print for a series of runs: quantiles, the ratios of alternating
// pairs (their spread), and the machine's load average.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace zafi::bench {

// The q-quantile (0..1) with linear interpolation between the order statistics; 0 for none.
inline double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (at - double(below)) * (v[above] - v[below]);
}

inline double median(const std::vector<double>& v)
{
    return quantile(v, 0.5);
}

// a[i] / b[i] for the pairs both have.
inline std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        r.push_back(a[i] / b[i]);
    return r;
}

// "1-minute 5-minute 15-minute" from /proc/loadavg.
inline std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one.empty() ? std::string("(unknown)") : one + " " + five + " " + fifteen;
}

} // namespace zafi::bench
