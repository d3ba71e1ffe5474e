// What a page costs while the user only looks at it: CPU time and wake-ups (context switches
// of all its threads) over a stretch of seconds, per page of the module, against windows that
// show the same amount of motion with nothing else.
//
//   zafi-idle-bench [SECONDS=20] [SETTLE_SECONDS=3] [HOST=the zafi-host of this build]
//   zafi-idle-bench --sheen [REPEATS=5] [SECONDS=60] [SETTLE_SECONDS=3] [HOST]
//
// Pages: the directory (nothing moves), a loading page (the assessments list waiting on a
// backend that never answers: the sheen moves), the health score (loaded from the reference
// backend, nothing moves). Baselines: a bare window with one Text, and one with one sliding
// rectangle. Each runs offscreen in its own process, measured after it settled.
//
// --sheen measures the loading page alone against the sliding rectangle, REPEATS times each,
// the two alternating, and prints each pair, the medians, their ratio and the quartiles of the
// pairs' ratios (the spread) with the load average. Pin it to quiet cores (the programs it starts
// inherit them): taskset -c 10,11 zafi-idle-bench --sheen
#include "../support/host_process.h"
#include "../support/statistics.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using zafi::bench::Host;
using zafi::bench::wait;

struct Usage {
    double cpuSeconds = 0;
    qint64 switches = 0;
};

Usage usageOf(qint64 pid)
{
    Usage u;
    u.cpuSeconds = zafi::bench::cpuSecondsOf(pid);
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        u.switches += zafi::bench::switchesOf(pid, task);
    return u;
}

// CPU (% of a core) and wake-ups a second of a process over the next `seconds`.
struct Rates {
    double cpuPercent = 0;
    double wakeups = 0;
};

Rates measure(qint64 pid, int seconds)
{
    const Usage before = usageOf(pid);
    wait(seconds * 1000);
    const Usage after = usageOf(pid);
    return {100 * (after.cpuSeconds - before.cpuSeconds) / seconds, double(after.switches - before.switches) / seconds};
}

Rates report(const char* name, qint64 pid, int seconds)
{
    const Rates r = measure(pid, seconds);
    std::printf("%-34s %7.2f %% of a core %9.1f wake-ups/s\n", name, r.cpuPercent, r.wakeups);
    std::fflush(stdout);
    return r;
}

Rates baseline(const char* name, const QStringList& args, int settle, int seconds)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral(ZAFI_BENCH_BIN_DIR "/zafi-startup-floor"), args);
    p.waitForStarted(10000);
    wait(settle * 1000);
    const Rates r = report(name, p.processId(), seconds);
    p.kill();
    p.waitForFinished(5000);
    return r;
}

// A backend that takes the connection and never answers, so that a page stays loading: a
// listening socket nobody accepts on (connections complete in the kernel's backlog).
class SilentBackend {
public:
    SilentBackend() : _socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_socket, 64) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::printf("no port for the silent backend\n");
        _port = ntohs(address.sin_port);
    }
    ~SilentBackend() { close(_socket); }
    SilentBackend(const SilentBackend&) = delete;
    SilentBackend& operator=(const SilentBackend&) = delete;
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

private:
    int _socket;
    int _port = 0;
};

// The assessment list's loading page (its sheen moving), measured after it settled.
Rates loadingPage(const QString& host, int settle, int seconds)
{
    const SilentBackend silent;
    Host h(host);
    // The theme comes with the keys, so that the page does not wait for the theme request to
    // time out first; the list's requests then wait for ever.
    h.post({{"id", 1},
            {"method", "getResult"},
            {"arguments", QString::fromUtf8(QJsonDocument(QJsonObject{{"apiBaseUrl", silent.url()},
                                                                      {"apiKey", "k"},
                                                                      {"userId", "u"},
                                                                      {"startingPage", "assessments"},
                                                                      {"theme", QJsonObject()}})
                                                .toJson(QJsonDocument::Compact))}});
    if (!h.send({{"command", "wait"}, {"text", "Back"}, {"timeout", 15000}}, 20000).value("ok").toBool())
        std::printf("assessments: the loading page did not show\n");
    wait(settle * 1000);
    return report("assessments, loading (sheen)", h.pid(), seconds);
}

// The loading page against the sliding rectangle, alternating, `repeats` times.
int sheenAgainstSlide(const QString& host, int repeats, int seconds, int settle)
{
    const std::string loadBefore = zafi::bench::loadAverage();
    std::vector<double> sheen, slide;
    for (int i = 0; i < repeats; ++i) {
        const auto floor = [&] {
            slide.push_back(
                baseline("floor: one sliding rectangle", {QStringLiteral("--stay"), QStringLiteral("--slide")}, settle, seconds)
                    .cpuPercent);
        };
        if (i % 2 == 1)
            floor();
        sheen.push_back(loadingPage(host, settle, seconds).cpuPercent);
        if (i % 2 == 0)
            floor();
    }
    using zafi::bench::quantile;
    const std::vector<double> r = zafi::bench::ratios(sheen, slide);
    const double m = zafi::bench::median(sheen), f = zafi::bench::median(slide);
    std::printf("\n%d alternating pairs of %d s; load average %s before, %s after\n", repeats, seconds, loadBefore.c_str(),
                zafi::bench::loadAverage().c_str());
    std::printf("CPU, median (quartiles): sheen %.2f %% (%.2f-%.2f), sliding rectangle %.2f %% (%.2f-%.2f)\n", m,
                quantile(sheen, 0.25), quantile(sheen, 0.75), f, quantile(slide, 0.25), quantile(slide, 0.75));
    std::printf("ratio of medians %.2fx, pairs' ratios %.2f-%.2f; target <= 1.5x: %s\n", m / f, quantile(r, 0.25),
                quantile(r, 0.75), m / f <= 1.5 ? "met" : "not met");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--sheen") == 0) {
        const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
        const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 60;
        const int settle = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
        return sheenAgainstSlide(argc > 5 ? QString::fromLocal8Bit(argv[5]) : QStringLiteral(ZAFI_HOST_PATH), repeats, seconds,
                                 settle);
    }
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int settle = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString host = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ZAFI_HOST_PATH);
    std::printf("over %d s each, after %d s to settle\n", seconds, settle);

    baseline("floor: one Text", {QStringLiteral("--stay")}, settle, seconds);
    baseline("floor: one sliding rectangle", {QStringLiteral("--stay"), QStringLiteral("--slide")}, settle, seconds);
    {
        Host h(host);
        wait(settle * 1000);
        report("directory", h.pid(), seconds);
    }
    loadingPage(host, settle, seconds);
    {
        zafi::bench::ReferenceBackend backend(QStringLiteral(ZAFI_BACKEND_PATH),
                                              QStringLiteral(ZAFI_SOURCE_DIR "/zafi_backend/fixtures"),
                                              QStringLiteral("idle-bench-key"));
        const QString url = backend.url();
        Host h(host);
        const bool ok = h.keys({{"apiBaseUrl", url},
                                {"apiKey", "idle-bench-key"},
                                {"userId", "user-1"},
                                {"startingPage", "movement-health-dashboard"}}) &&
                        h.send({{"command", "wait"}, {"text", "zafi Health Score"}, {"timeout", 15000}}).value("ok").toBool() &&
                        h.send({{"command", "tap"}, {"text", "zafi Health Score"}}).value("ok").toBool();
        if (!ok)
            std::printf("health score: could not open it on %s\n", qPrintable(url));
        wait(settle * 1000);
        report("health score", h.pid(), seconds);
    }
    return 0;
}
