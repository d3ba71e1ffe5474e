// What navigating leaves behind: the module against the reference backend, opening the
// assessment list from the directory and going back, ROUNDS times. Resident memory and the
// number of threads are read once the directory first shows, after the first round trip and
// after the last, each after a moment to settle; the ratio of the last to the first round trip
// is the figure (memory should settle, not grow with every visit).
//
//   zafi-navigation-memory-bench [ROUNDS=50] [RUNS=3] [HOST=the zafi-host of this build]
//
// Each run is its own host process (and backend); the medians of the runs come last.
#include "../support/host_process.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using zafi::bench::Host;
using zafi::bench::wait;

struct Sample {
    double rssMiB = 0;
    int threads = 0;
};

Sample sampleOf(qint64 pid)
{
    Sample s;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return s;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
        if (line.startsWith("VmRSS:"))
            s.rssMiB = double(value.split(' ').value(0).toLongLong()) / 1024.0; // in kB
        else if (line.startsWith("Threads:"))
            s.threads = value.toInt();
    }
    return s;
}

constexpr int kSettleMs = 1000;

// Directory -> assessment list (its rows shown) -> back to the directory.
bool roundTrip(Host& h)
{
    return h.command("tap", QStringLiteral("Assessments card")) && h.command("wait", QStringLiteral("Overhead Reach")) &&
           h.command("tap", QStringLiteral("Back")) && h.command("wait", QStringLiteral("Prescriptions"));
}

struct Run {
    Sample start, first, last;
    bool ok = false;
};

Run runOnce(const QString& host, int rounds)
{
    Run run;
    zafi::bench::ReferenceBackend backend(QStringLiteral(ZAFI_BACKEND_PATH),
                                          QStringLiteral(ZAFI_SOURCE_DIR "/zafi_backend/fixtures"),
                                          QStringLiteral("navigation-bench-key"));
    Host h(host);
    if (!h.keys({{"apiBaseUrl", backend.url()}, {"apiKey", "navigation-bench-key"}, {"userId", "user-1"}}) ||
        !h.command("wait", QStringLiteral("Prescriptions"))) {
        std::printf("the directory did not show (backend %s)\n", qPrintable(backend.url()));
        return run;
    }
    wait(kSettleMs);
    run.start = sampleOf(h.pid());
    for (int i = 1; i <= rounds; ++i) {
        if (!roundTrip(h)) {
            std::printf("round trip %d did not complete\n", i);
            return run;
        }
        if (i == 1 || i == rounds) {
            wait(kSettleMs);
            (i == 1 ? run.first : run.last) = sampleOf(h.pid());
        }
    }
    run.ok = true;
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString host = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ZAFI_HOST_PATH);
    std::printf("%d round trips directory -> assessment list -> back, %d runs\n", rounds, runs);
    std::printf("%-6s %12s %8s %12s %8s %12s %8s %8s\n", "run", "RSS at start", "threads", "RSS after 1", "threads",
                "RSS after N", "threads", "ratio");

    std::vector<double> startRss, startThreads, firstRss, lastRss, ratios, firstThreads, lastThreads;
    for (int r = 1; r <= runs; ++r) {
        const Run run = runOnce(host, rounds);
        if (!run.ok)
            return 1;
        const double ratio = run.last.rssMiB / run.first.rssMiB;
        std::printf("%-6d %8.1f MiB %8d %8.1f MiB %8d %8.1f MiB %8d %7.3fx\n", r, run.start.rssMiB, run.start.threads,
                    run.first.rssMiB, run.first.threads, run.last.rssMiB, run.last.threads, ratio);
        std::fflush(stdout);
        startRss.push_back(run.start.rssMiB);
        startThreads.push_back(run.start.threads);
        firstRss.push_back(run.first.rssMiB);
        lastRss.push_back(run.last.rssMiB);
        ratios.push_back(ratio);
        firstThreads.push_back(run.first.threads);
        lastThreads.push_back(run.last.threads);
    }
    std::printf("%-6s %8.1f MiB %8.0f %8.1f MiB %8.0f %8.1f MiB %8.0f %7.3fx (target <= 1.15x)\n", "median", median(startRss),
                median(startThreads), median(firstRss), median(firstThreads), median(lastRss), median(lastThreads),
                median(ratios));
    return 0;
}
