#pragma once
// Shared by the backend benchmarks: starting a zafi-backend process and reading its URL line,
// and percentiles of latency samples.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace zafi::backend::bench {

struct BenchServer {
    pid_t pid = -1;
    std::string url; // line 1 of the server's output
    int port = 0;
};

// Runs args[0] with the other args, stdout to a pipe; returns once the URL line arrived (exits
// the benchmark when it does not).
inline BenchServer startBenchServer(std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    BenchServer s;
    s.pid = fork();
    if (s.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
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

inline double percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

} // namespace zafi::backend::bench
