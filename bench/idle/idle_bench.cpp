// What a page costs while the user only looks at it: CPU time and wake-ups (context switches
// of all its threads) over a stretch of seconds, per page of the module, against windows that
// show the same amount of motion with nothing else.
//
//   zafi-idle-bench [SECONDS=20] [SETTLE_SECONDS=3] [HOST=the zafi-host of this build]
//
// Pages: the directory (nothing moves), a loading page (the assessments list waiting on a
// backend that never answers: the sheen moves), the health score (loaded from the reference
// backend, nothing moves). Baselines: a bare window with one Text, and one with one sliding
// rectangle. Each runs offscreen in its own process, measured after it settled.
#include "../support/host_process.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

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

void report(const char* name, qint64 pid, int seconds)
{
    const Usage before = usageOf(pid);
    wait(seconds * 1000);
    const Usage after = usageOf(pid);
    std::printf("%-34s %7.2f %% of a core %9.1f wake-ups/s\n", name, 100 * (after.cpuSeconds - before.cpuSeconds) / seconds,
                double(after.switches - before.switches) / seconds);
    std::fflush(stdout);
}

void baseline(const char* name, const QStringList& args, int settle, int seconds)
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
    report(name, p.processId(), seconds);
    p.kill();
    p.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    {
        // A backend that takes the connection and never answers: the list stays loading.
        // A listening socket nobody accepts on: connections complete in the kernel's backlog.
        const int silent = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(silent, 64) != 0 ||
            getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::printf("no port for the silent backend\n");
        const int silentPort = ntohs(address.sin_port);
        Host h(host);
        // The answer to the keys may wait on that backend too: not waited for.
        h.post({{"id", 1},
                {"method", "getResult"},
                {"arguments", QString::fromUtf8(
                                  QJsonDocument(QJsonObject{{"apiBaseUrl", QStringLiteral("http://127.0.0.1:%1").arg(silentPort)},
                                                            {"apiKey", "k"},
                                                            {"userId", "u"},
                                                            {"startingPage", "assessments"}})
                                      .toJson(QJsonDocument::Compact))}});
        // The keys' answer (and with it the page) can wait on that backend's time-out first.
        if (!h.send({{"command", "wait"}, {"text", "Back"}, {"timeout", 45000}}, 50000).value("ok").toBool())
            std::printf("assessments: the loading page did not show\n");
        wait(settle * 1000);
        report("assessments, loading (sheen)", h.pid(), seconds);
        close(silent);
    }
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
