// The count-down against a 1 ms polling timer, both on the device's clock, each in a thread of
// its own with its own event loop, run side by side: a count-down of SECONDS (30) repeated RUNS
// (20) times. For each design it prints the thread's wake-ups per second (voluntary context
// switches: every return from waiting), its CPU time per run, and the end error (when the end
// action ran, less start + preset): median and max, and the earliest.
//
//   count_down_bench [RUNS] [SECONDS]
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "zafi_platform/src/time/count_down_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

using namespace std::chrono;
using zafi::Clock;

namespace {

struct Usage {
    long wakeups = 0; // voluntary context switches of this thread
    nanoseconds cpu{};
};

Usage threadUsage()
{
    rusage ru{};
    ::getrusage(RUSAGE_THREAD, &ru);
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return Usage{ru.ru_nvcsw, seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec)};
}

struct Result {
    std::vector<double> errorsMs;
    double wakeupsPerSecond = 0;
    double cpuMsPerRun = 0;
};

// One run of the count-down in the calling thread's event loop; the end error in ms.
double runCountDown(seconds length)
{
    const auto clock = zafi::SystemClock::instance();
    QEventLoop loop;
    Clock::Time endedAt{};
    zafi::CountDownTimer timer(clock, length, [&] {
        endedAt = clock->now();
        loop.quit();
    });
    const Clock::Time startedAt = clock->now();
    timer.start();
    loop.exec();
    return duration<double, std::milli>(endedAt - (startedAt + length)).count();
}

// The same run by polling the clock every millisecond.
double runPolling(seconds length)
{
    const auto clock = zafi::SystemClock::instance();
    QEventLoop loop;
    const Clock::Time end = clock->now() + length;
    Clock::Time endedAt{};
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const Clock::Time now = clock->now();
        if (now >= end) {
            endedAt = now;
            poll.stop();
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return duration<double, std::milli>(endedAt - end).count();
}

class Runner : public QThread {
public:
    Runner(bool polling, int runs, seconds length) : _polling(polling), _runs(runs), _length(length) { }
    Result result;

protected:
    void run() override
    {
        const Usage before = threadUsage();
        const auto started = steady_clock::now();
        for (int i = 0; i < _runs; ++i)
            result.errorsMs.push_back(_polling ? runPolling(_length) : runCountDown(_length));
        const Usage after = threadUsage();
        const double wall = duration<double>(steady_clock::now() - started).count();
        result.wakeupsPerSecond = double(after.wakeups - before.wakeups) / wall;
        result.cpuMsPerRun = duration<double, std::milli>(after.cpu - before.cpu).count() / _runs;
    }

private:
    bool _polling;
    int _runs;
    seconds _length;
};

void print(const char* name, Result r)
{
    std::sort(r.errorsMs.begin(), r.errorsMs.end());
    const double median = r.errorsMs.size() % 2 ? r.errorsMs[r.errorsMs.size() / 2]
                                                : (r.errorsMs[r.errorsMs.size() / 2 - 1] + r.errorsMs[r.errorsMs.size() / 2]) / 2;
    std::printf("%-22s wake-ups/s %8.2f   CPU per run %9.3f ms   end error ms: median %7.3f  max %7.3f  earliest %7.3f\n", name,
                r.wakeupsPerSecond, r.cpuMsPerRun, median, r.errorsMs.back(), r.errorsMs.front());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const seconds length(argc > 2 ? std::max(1, atoi(argv[2])) : 30);
    std::printf("%d runs of a %lld s count-down, both designs side by side\n", runs, qlonglong(length.count()));
    std::fflush(stdout);
    Runner countDown(false, runs, length);
    Runner polling(true, runs, length);
    countDown.start();
    polling.start();
    countDown.wait();
    polling.wait();
    print("count-down (this)", countDown.result);
    print("1 ms polling timer", polling.result);
    std::printf("CPU ratio polling / count-down: %.1f\n",
                countDown.result.cpuMsPerRun > 0 ? polling.result.cpuMsPerRun / countDown.result.cpuMsPerRun : 0.0);
    return 0;
}
