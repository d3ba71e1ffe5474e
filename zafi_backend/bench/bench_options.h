#pragma once
// Command-line options of the backend benchmarks: one table per program gives each option's
// name, its value's hint (shown in the usage line) and what it sets. An unknown option, or
// --help, prints the usage line and exits (0 for --help, 2 otherwise).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zafi::backend::bench {

struct BenchOption {
    std::string_view name; // "--seconds"
    std::string_view hint; // "10": shown as [--seconds 10]
    std::function<void(const std::string&)> set;
};

// Setters for the common kinds of value.
inline auto text(std::string& target)
{
    return [&target](const std::string& v) { target = v; };
}

inline auto number(int& target, int least = 0)
{
    return [&target, least](const std::string& v) { target = std::max(least, std::atoi(v.c_str())); };
}

// "8,64,512" -> {8, 64, 512}, each at least `least`.
inline auto numbers(std::vector<int>& target, int least = 1)
{
    return [&target, least](const std::string& v) {
        target.clear();
        std::stringstream in(v);
        for (std::string n; std::getline(in, n, ',');)
            target.push_back(std::max(least, std::atoi(n.c_str())));
    };
}

inline void parseBenchOptions(int argc, char** argv, std::string_view program, std::initializer_list<BenchOption> options)
{
    const auto usage = [&](int code) {
        std::cout << "Usage: " << program;
        for (const BenchOption& o : options)
            std::cout << " [" << o.name << ' ' << o.hint << ']';
        std::cout << '\n';
        std::exit(code);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto it = std::find_if(options.begin(), options.end(), [&](const BenchOption& o) { return o.name == arg; });
        if (it == options.end())
            usage(arg == "--help" ? 0 : 2);
        it->set(i + 1 < argc ? argv[++i] : "");
    }
}

} // namespace zafi::backend::bench
