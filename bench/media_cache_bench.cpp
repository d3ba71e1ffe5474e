// The media cache's costs on this machine: a look-up (it runs on the UI thread) against an
// index of many entries, one large download from a loopback server, and many downloads at once.
//   build/bench/media_cache_bench [entries=2000] [megabytes=32] [parallel=32]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::TestReply;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 32;
    const int parallel = argc > 3 ? std::atoi(argv[3]) : 32;

    zafi::test::TestHttpServer server;
    server.on("GET", "/large.mp4", TestReply::text(200, QByteArray(megabytes * 1024 * 1024, 'v'), "video/mp4"));
    // Answers all other paths, so the small, absent and parallel URLs need no routes of their own.
    server.otherwise(TestReply::text(200, QByteArray(4096, 'i'), "image/png"));
    QTemporaryDir dir;
    // The limit of 1 TiB keeps eviction out of the timings until setMaxSize lowers it at the end.
    MediaCache cache(dir.path(), 1LL << 40);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < entries; ++i)
        awaitTask(cache.fetch(server.baseUrl() + QStringLiteral("/small/%1.png").arg(i)));
    std::printf("fill: %d downloads of 4 KiB one after another: %.1f ms each\n", entries, double(clock.elapsed()) / entries);

    const int rounds = 5000;
    clock.restart();
    // The modulo keeps every look-up on a URL fetched above: with 2000 entries, 5000 rounds use
    // indexes 0 to 1999 twice and 0 to 999 a third time.
    for (int i = 0; i < rounds; ++i)
        (void)cache.lookup(server.baseUrl() + QStringLiteral("/small/%1.png").arg(i % entries));
    std::printf("lookup hit with %d entries: %.1f us\n", entries, double(clock.nsecsElapsed()) / 1000.0 / rounds);
    // The hits' uses are written later, together: what that costs, with reading every entry back.
    clock.restart();
    (void)cache.entries();
    std::printf("writing the uses of those hits and reading the index: %.1f ms\n", double(clock.nsecsElapsed()) / 1e6);
    clock.restart();
    // Nothing under /absent/ was ever fetched, so each of these look-ups misses.
    for (int i = 0; i < rounds; ++i)
        (void)cache.lookup(server.baseUrl() + QStringLiteral("/absent/%1.png").arg(i));
    std::printf("lookup miss with %d entries: %.1f us\n", entries, double(clock.nsecsElapsed()) / 1000.0 / rounds);

    clock.restart();
    // The size comes from the command line, so this download gets an explicit five-minute limit.
    awaitTask(cache.fetch(server.baseUrl() + QStringLiteral("/large.mp4")), std::chrono::minutes(5));
    const double seconds = double(clock.elapsed()) / 1000.0;
    std::printf("one %d MiB download: %.0f ms, %.0f MiB/s\n", megabytes, seconds * 1000, megabytes / seconds);

    clock.restart();
    // A QCoro task starts running when it is created, so filling this vector starts all the
    // downloads before the first is awaited; awaiting inside the loop would run them one by one.
    std::vector<QCoro::Task<MediaCacheEntry>> running;
    for (int i = 0; i < parallel; ++i)
        running.push_back(cache.fetch(server.baseUrl() + QStringLiteral("/parallel/%1.png").arg(i)));
    for (auto& task : running)
        awaitTask(std::move(task));
    std::printf("%d downloads at once: %.0f ms in all\n", parallel, double(clock.elapsed()));

    clock.restart();
    // With the defaults the cache holds about 40 MiB (2032 entries of 4 KiB plus 32 MiB), so most
    // of it has to go.
    cache.setMaxSize(1024 * 1024);
    // The extra one is large.mp4: 2000 + 32 + 1 = 2033 by default.
    std::printf("eviction down to 1 MiB of %d entries: %.0f ms\n", entries + parallel + 1, double(clock.elapsed()));
    return 0;
}
