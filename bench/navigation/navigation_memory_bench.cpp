// What navigating leaves behind: the module against the reference backend, opening the
// assessment list from the directory and going back, ROUNDS times. Resident memory and the
// number of threads are read once the directory first shows, after the first round trip and
// after the last, each after a moment to settle, and once more after IDLE seconds on the
// directory; the ratio of the last to the first round trip is the memory figure (memory should
// settle, not grow with every visit). Threads of a thread pool end after the pool's expiry
// timeout without work (Qt's global pool: 30 s), so the idle sample shows which threads stay:
// pooled threads that outlive the idle time are a pool that never lets its threads go.
//
//   zafi-navigation-memory-bench [ROUNDS=50] [RUNS=3] [HOST=the zafi-host of this build] [IDLE=35]
//
// Each run is its own host process (and backend); the medians of the runs come last, then the
// threads of the last run by name, after the last round trip and after the idle time.
#include "../support/host_process.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using zafi::bench::Host;
using zafi::bench::wait;

struct Sample {
    double rssMiB = 0;
    int threads = 0;
    int pooled = 0; // threads named "Thread (pooled)" (QThreadPool's default name)
    QMap<QByteArray, int> byName; // thread name -> how many
};

constexpr const char* kPooledName = "Thread (pooled)";

Sample sampleOf(qint64 pid)
{
    Sample s;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + QLatin1Char('/') + tid + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            ++s.byName[comm.readAll().trimmed()];
    }
    s.pooled = s.byName.value(QByteArray(kPooledName).left(15)); // the kernel keeps 15 characters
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
    Sample start, first, last, idle;
    bool ok = false;
};

Run runOnce(const QString& host, int rounds, int idleSeconds)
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
    wait(idleSeconds * 1000 - kSettleMs);
    run.idle = sampleOf(h.pid());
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
    const QString host = argc > 3 && argv[3][0] ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ZAFI_HOST_PATH);
    const int idleSeconds = argc > 4 ? std::max(2, std::atoi(argv[4])) : 35;
    std::printf("%d round trips directory -> assessment list -> back, %d runs, then %d s idle\n", rounds, runs, idleSeconds);
    std::printf("RSS in MiB; threads as all/pooled\n");
    std::printf("%-6s %8s %7s %8s %7s %8s %7s %8s %7s %8s\n", "run", "start", "threads", "after 1", "threads", "after N",
                "threads", "idle", "threads", "ratio");

    enum Column {
        startRss,
        startThreads,
        startPooled,
        firstRss,
        firstThreads,
        firstPooled,
        lastRss,
        lastThreads,
        lastPooled,
        idleRss,
        idleThreads,
        idlePooled,
        ratio,
        columns
    };
    std::vector<std::vector<double>> figures(columns);
    Run run;
    for (int r = 1; r <= runs; ++r) {
        run = runOnce(host, rounds, idleSeconds);
        if (!run.ok)
            return 1;
        const double row[columns] = {run.start.rssMiB,
                                     double(run.start.threads),
                                     double(run.start.pooled),
                                     run.first.rssMiB,
                                     double(run.first.threads),
                                     double(run.first.pooled),
                                     run.last.rssMiB,
                                     double(run.last.threads),
                                     double(run.last.pooled),
                                     run.idle.rssMiB,
                                     double(run.idle.threads),
                                     double(run.idle.pooled),
                                     run.last.rssMiB / run.first.rssMiB};
        for (int c = 0; c < columns; ++c)
            figures[c].push_back(row[c]);
        std::printf("%-6d %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %7.3fx\n", r, row[0],
                    row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9], row[10], row[11], row[12]);
        std::fflush(stdout);
    }
    double m[columns];
    for (int c = 0; c < columns; ++c)
        m[c] = median(figures[c]);
    std::printf("%-6s %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %8.1f %4.0f/%-2.0f %7.3fx (target <= 1.15x)\n",
                "median", m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12]);
    std::printf("threads of the last run by name: after the last round trip / after the idle time\n");
    QMap<QByteArray, int> names = run.last.byName;
    names.insert(run.idle.byName); // keys only; counts come from each sample below
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        std::printf("  %-16s %3d / %d\n", it.key().constData(), run.last.byName.value(it.key()), run.idle.byName.value(it.key()));
    return 0;
}
