// Start-up of the module against the floor: each program is started N times offscreen and
// exits after its first frame; the wall time from fork to exit and the peak RSS are recorded.
//
//   zafi-startup-bench [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms;
    long rssKb;
};

Run runOnce(const std::vector<std::string>& argv)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return {ms, usage.ru_maxrss};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string dir = ZAFI_BENCH_BIN_DIR;
    const std::vector<std::string> module = {ZAFI_HOST_PATH, "--offscreen", "--exit-after-first-frame"};
    const std::vector<std::string> floor = {dir + "/zafi-startup-floor"};

    runOnce(module); // warm the file cache
    runOnce(floor);
    std::vector<double> mTime, fTime, mRss, fRss;
    for (int i = 0; i < runs; ++i) {
        const Run m = runOnce(module);
        const Run f = runOnce(floor);
        mTime.push_back(m.ms);
        fTime.push_back(f.ms);
        mRss.push_back(double(m.rssKb));
        fRss.push_back(double(f.rssKb));
    }
    const double mt = median(mTime), ft = median(fTime), mr = median(mRss) / 1024, fr = median(fRss) / 1024;
    std::printf("runs: %d (medians)\n", runs);
    std::printf("%-28s %10s %12s\n", "", "first frame", "peak RSS");
    std::printf("%-28s %8.1f ms %9.1f MiB\n", "module (directory)", mt, mr);
    std::printf("%-28s %8.1f ms %9.1f MiB\n", "floor (one Text)", ft, fr);
    std::printf("%-28s %10.2fx %11.2fx\n", "ratio", mt / ft, mr / fr);
    return 0;
}
