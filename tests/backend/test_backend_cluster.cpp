// Two zafi-backend instances on one PostgreSQL behind a real HAProxy (round robin, health checks
// on /healthz): writers and readers go through the proxy while one instance is killed with
// SIGKILL and the other drained with SIGTERM. Every write that was acknowledged is in the
// database exactly once, and reads stay available while an instance lives. Bounded in time.
#include "tests/backend/backend_harness.h"
#include "tests/backend/postgres_server.h"
#include "tests/support/stop_process.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace zafi::backend::test;
using namespace std::chrono_literals;

namespace {

// Port 0 lets the kernel pick an unused port. The probe socket closes on return, so the number is
// to be used soon, by the process that binds it. A failed listen gives 0.
int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

class TestBackendCluster : public QObject {
    Q_OBJECT

private slots:
    void acknowledgedWritesSurviveKillAndDrain();
};

void TestBackendCluster::acknowledgedWritesSurviveKillAndDrain()
{
    // With a path list given, Qt searches those folders and not PATH; /usr/sbin is often absent
    // from an ordinary user's PATH.
    const QString haproxy = QStandardPaths::findExecutable("haproxy", {"/usr/sbin", "/usr/bin"});
    if (haproxy.isEmpty())
        QSKIP("HAProxy cannot be had: the Debian package haproxy is not installed");
    if (const QString why = BackendProcess::storeUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY2(BackendProcess::usesPostgres(), "run with ZAFI_TEST_STORE=postgresql");

    // One folder, hence one database, for both instances.
    QTemporaryDir dir;
    // Through the proxy every client reaches the backends from one address, so a per-address cap
    // would count them all as a single client.
    BackendProcess first(dir.path(), {"--max-connections-per-address", "0"});
    // The 10 s drain limit stays below the 15 s that the test waits for this process to end.
    BackendProcess second(dir.path(), {"--max-connections-per-address", "0", "--drain-timeout-ms", "10000"});
    QVERIFY2(first.start(), qPrintable(first.stderrText()));
    QVERIFY2(second.start(), qPrintable(second.stderrText()));

    const int proxyPort = freePort();
    QFile config(dir.path() + "/haproxy.cfg");
    QVERIFY(config.open(QIODevice::WriteOnly));
    // A check every 200 ms with "fall 2" takes a killed instance out of rotation after two failed
    // checks, well inside the 1.5 s that follow the kill. Until then "redispatch" lets a
    // connection that cannot be made go to the other server. HAProxy's default retries cover
    // failed connections, not requests already sent, so a write is not replayed by the proxy.
    config.write(QString(R"(global
    maxconn 512
defaults
    mode http
    timeout connect 1s
    timeout client 20s
    timeout server 20s
    retries 3
    option redispatch
frontend api
    bind 127.0.0.1:%1
    default_backend instances
backend instances
    balance roundrobin
    option httpchk GET /healthz
    http-check expect status 200
    default-server inter 200ms fall 2 rise 2
    server first 127.0.0.1:%2 check
    server second 127.0.0.1:%3 check
)")
                     .arg(proxyPort)
                     .arg(first.port())
                     .arg(second.port())
                     .toUtf8());
    // Closing flushes the buffered text, which HAProxy reads as soon as it starts.
    config.close();
    QProcess proxy;
    proxy.setProcessChannelMode(QProcess::MergedChannels);
    // "-db" keeps HAProxy in the foreground, so the process held here is the one that serves and
    // can be stopped at the end.
    proxy.start(haproxy, {"-db", "-f", config.fileName()});
    QVERIFY(proxy.waitForStarted(5000));
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxyPort);

    // Both instances in rotation: answers from each (the proxy alternates).
    int served = 0;
    // Ten answers in a row are needed: after seven good ones, one failure sets the count back to
    // 0. The pause follows failures alone, and 100 attempts bound the loop.
    for (int attempt = 0; attempt < 100 && served < 10; ++attempt) {
        served = Http(proxyUrl).get("/api/v1/assessments").status == 200 ? served + 1 : 0;
        if (served == 0)
            std::this_thread::sleep_for(100ms);
    }
    QVERIFY2(served == 10, qPrintable(QString::fromUtf8(proxy.readAll())));

    std::atomic<bool> stop{false};
    std::atomic<bool> firstAlive{true}, secondAlive{true};
    std::mutex mutex;
    // Writers insert under the mutex. The checks at the end read the set without it, which is
    // sound because all threads have been joined by then.
    std::set<std::string> acknowledged;
    std::atomic<int> attempts{0}, failedReadsWhileOneLives{0}, reads{0};
    std::vector<std::thread> threads;
    // The writer's number and its counter make each id unique, such as "w2-17". The 5000 limit
    // bounds the run at 20,000 writes should stop come late.
    for (int w = 0; w < 4; ++w) {
        threads.emplace_back([&, w] {
            Http http(proxyUrl);
            for (int n = 0; n < 5000 && !stop; ++n) {
                // A failed write is never sent again under the same id: it may or may not be stored.
                const std::string id = "w" + std::to_string(w) + "-" + std::to_string(n);
                ++attempts;
                const Reply r = http.post("/api/v1/events", json::object{{"user_id", "cluster"},
                                                                         {"name", "written"},
                                                                         {"ref_type", "write"},
                                                                         {"ref_id", id},
                                                                         {"properties", nullptr}});
                // An id enters the set on a 200 alone. A write whose reply was lost may still be
                // stored, so the database can hold more ids than this set, but not fewer.
                if (r.status == 200) {
                    const std::lock_guard lock(mutex);
                    acknowledged.insert(id);
                }
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            while (!stop) {
                Http http(proxyUrl);
                const bool ok = http.get("/api/v1/assessments").status == 200;
                ++reads;
                // Only the second instance is left: a read fails only when it was under way at
                // the first one's kill (at most one per reader).
                if (!ok && secondAlive && !firstAlive)
                    ++failedReadsWhileOneLives;
                std::this_thread::sleep_for(5ms);
            }
        });
    }

    // Three phases: 1.5 s with both instances, 1.5 s with the second alone, then the drain. Each
    // flag changes before its signal. Were secondAlive cleared after SIGTERM, a read refused by
    // the draining instance could be counted as a failure.
    std::this_thread::sleep_for(1500ms);
    firstAlive = false;
    QCOMPARE(::kill(pid_t(first.pid()), SIGKILL), 0);
    std::this_thread::sleep_for(1500ms);
    // Taken before the drain, because readers keep looping and counting while no instance answers.
    const int readsBeforeDrain = reads;
    secondAlive = false;
    QCOMPARE(::kill(pid_t(second.pid()), SIGTERM), 0);
    // The clients still run during this wait, so the drain happens under traffic; stop is set
    // afterwards.
    QVERIFY2(second.process().waitForFinished(15000), "the drained instance did not end");
    stop = true;
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(second.process().exitCode(), 0);
    zafi::test::stopProcess(proxy);

    QVERIFY2(readsBeforeDrain > 50, qPrintable(QString("only %1 reads").arg(readsBeforeDrain)));
    // Two is one read under way for each of the two reader threads.
    QVERIFY2(failedReadsWhileOneLives <= 2,
             qPrintable(QString("%1 reads failed while the second instance served").arg(failedReadsWhileOneLives.load())));
    QVERIFY2(acknowledged.size() > 100,
             qPrintable(QString("only %1 of %2 writes acknowledged").arg(acknowledged.size()).arg(attempts.load())));
    // Counting rows per id keeps duplicates visible; a set would hide them.
    std::map<std::string, int> stored;
    // The first instance is dead by now, but the rows are in the shared database, so its query
    // helper still reaches them.
    for (const std::string& id : first.query("SELECT e.ref_id FROM events e JOIN users u ON u.id = e.user_id "
                                             "WHERE u.external_id = 'cluster'"))
        ++stored[id];
    int missing = 0, doubled = 0;
    for (const std::string& id : acknowledged) {
        // Looking up an absent id yields 0 and adds one to missing; an id with two rows adds one
        // to doubled.
        missing += stored[id] == 0;
        doubled += stored[id] > 1;
    }
    QVERIFY2(missing == 0 && doubled == 0, qPrintable(QString("%1 acknowledged writes missing, %2 stored twice (of %3)")
                                                          .arg(missing)
                                                          .arg(doubled)
                                                          .arg(acknowledged.size())));
    qInfo("%zu of %d writes acknowledged, %zu stored; %d reads", acknowledged.size(), attempts.load(), stored.size(),
          reads.load());
}

QTEST_GUILESS_MAIN(TestBackendCluster)
#include "test_backend_cluster.moc"
