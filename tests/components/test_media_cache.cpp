// The media file cache against a loopback server: what it stores and where, how it shares and
// survives broken transfers, and how it keeps to its size cap.
#include "test_media_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_api/src/http/http_transport.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;

namespace {

// Fills the buffer with a run of seven values that starts at the seed: 'a' gives "abcdefgabc" and
// so on. Bodies with different seeds differ from the first byte, and a lost or shifted piece shows
// in a comparison.
QByteArray bytes(int size, char seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(seed + i % 7);
    return data;
}

// A file that cannot be opened reads as empty, so compare against content that is not empty if a
// missing file has to fail the test.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of a cache folder other than its index.
QStringList mediaFiles(const QString& dir)
{
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed. The
    // prefix match below also leaves out companions that SQLite puts beside the index, such as its
    // journal.
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    files.removeIf([](const QString& name) { return name.startsWith(QLatin1String("index.sqlite")); });
    return files;
}

// Counts by path alone, which lets a test that serves several files tell how often one of them was
// really transferred.
int requestsFor(const TestHttpServer& server, const QString& path)
{
    int n = 0;
    for (const auto& r : server.requests())
        n += r.path == path ? 1 : 0;
    return n;
}

// Keeps the order of the entries, because the eviction tests read it as most recently used first.
QStringList urlsOf(const QList<MediaCacheEntry>& entries)
{
    QStringList urls;
    for (const MediaCacheEntry& e : entries)
        urls.append(e.url);
    return urls;
}

} // namespace

void TestMediaCache::fetchStoresUnderTheUrlHashAndLookupStaysOffline()
{
    TestHttpServer server;
    const QByteArray body = bytes(5000, 'a');
    server.on("GET", "/videos/squat.mp4", TestReply::text(200, body, "video/mp4"));
    const QString url = server.baseUrl() + "/videos/squat.mp4";
    QTemporaryDir dir;

    {
        // The block closes this cache before the index is read through a separate connection
        // below.
        MediaCache cache(dir.path());
        QCOMPARE(cache.lookup(url), std::nullopt);
        QCOMPARE(server.requests().size(), 0); // a lookup never asks the network

        const MediaCacheEntry entry = awaitTask(cache.fetch(url));
        // The name is the SHA-256 of the whole URL text in UTF-8, written as 64 hex digits, with
        // no extension and nothing taken from the path.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
        QCOMPARE(entry.url, url);
        QCOMPARE(entry.filePath, dir.path() + "/" + hash);
        QCOMPARE(entry.size, body.size());
        QCOMPARE(contentOf(entry.filePath), body);
        // One file in the folder also means that the finished download left no temporary file
        // beside it.
        QCOMPARE(mediaFiles(dir.path()), QStringList{hash});

        // Served from disk from now on.
        QCOMPARE(awaitTask(cache.fetch(url)).filePath, entry.filePath);
        QCOMPARE(cache.lookup(url)->filePath, entry.filePath);
        // Two fetches and two lookups that follow a miss have cost a single request.
        QCOMPARE(server.requests().size(), 1);
    }

    // The index outlives the process: URL, file, size and last use.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
        db.setDatabaseName(dir.path() + "/index.sqlite");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT url, file, size, last_used FROM media_cache"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), url);
        QCOMPARE(q.value(1).toString(), MediaCache::fileNameFor(url));
        QCOMPARE(q.value(2).toLongLong(), body.size());
        QVERIFY(q.value(3).toLongLong() > 0);
        // Fetching the same URL twice must not have added a second row.
        QVERIFY(!q.next());
    }
    // Qt wants a connection removed only after the database and query objects using it are gone,
    // which is why they live in the block above.
    QSqlDatabase::removeDatabase("inspect");

    MediaCache reopened(dir.path());
    QVERIFY(reopened.lookup(url).has_value());
    QCOMPARE(server.requests().size(), 1);
}

// Each row is a path that could be mistaken for another entry, break an SQL statement or lead
// outside the folder if the URL were used as anything but opaque text.
void TestMediaCache::urlTextIsTheKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("query string") << "/a.mp4?size=small";
    QTest::newRow("another query") << "/a.mp4?size=large";
    QTest::newRow("quote and SQL") << "/it's'); DROP TABLE media_cache;--.mp4";
    QTest::newRow("climbs out of the folder") << "/../../../../etc/passwd";
    QTest::newRow("percent-encoded") << "/a%20b.mp4";
}

void TestMediaCache::urlTextIsTheKey()
{
    QFETCH(QString, path);
    TestHttpServer server;
    // The reply echoes the query, so "/a.mp4?size=small" gets the body "size=small" while a URL
    // without a query gets "plain". If the cache ignored queries, the two entries would share one
    // body.
    server.otherwise([](const zafi::test::RecordedRequest& r) {
        return TestReply::text(200, r.rawQuery.isEmpty() ? QByteArray("plain") : r.rawQuery, "video/mp4");
    });
    QTemporaryDir dir;
    MediaCache cache(dir.path());
    const QString plain = server.baseUrl() + "/a.mp4";
    const QString url = server.baseUrl() + path;

    // The plain URL is stored first, so a key that dropped the query would find this entry and not
    // ask the server again.
    QCOMPARE(contentOf(awaitTask(cache.fetch(plain)).filePath), QByteArray("plain"));
    const MediaCacheEntry entry = awaitTask(cache.fetch(url));
    // Every URL text is an entry of its own, named by its hash inside the folder.
    QCOMPARE(QFileInfo(entry.filePath).dir().absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(QFileInfo(entry.filePath).fileName(), MediaCache::fileNameFor(url));
    QCOMPARE(cache.lookup(url)->url, url);
    QCOMPARE(contentOf(cache.lookup(plain)->filePath), QByteArray("plain"));
    // Two entries show that the second URL neither replaced the plain one nor was merged with it.
    // The rows without a query depend on this, as their bodies are the same.
    QCOMPARE(cache.entries().size(), 2);
}

void TestMediaCache::concurrentRequestsShareOneDownload()
{
    TestHttpServer server;
    TestReply slow = TestReply::text(200, bytes(20000, 'v'), "video/mp4");
    // The delay holds the first transfer open while the other calls arrive, so they meet a running
    // download and not a finished file.
    slow.delay = std::chrono::milliseconds(150);
    server.on("GET", "/v.mp4", slow);
    const QString url = server.baseUrl() + "/v.mp4";
    QTemporaryDir dir;
    MediaCache cache(dir.path());
    QSignalSpy finished(&cache, &MediaCache::downloadFinished);

    // A QCoro task starts running when it is called, not when it is awaited, so the download is
    // already under way when the later calls are made.
    auto first = cache.fetch(url);
    auto second = cache.fetch(url);
    cache.fetchInBackground(url);
    cache.downloadInBackground(url);
    // download() would replace a stored entry with a new transfer, but while one is running for
    // the same URL it joins that one.
    auto forced = cache.download(url);
    QVERIFY(cache.isDownloading(url));

    const MediaCacheEntry a = awaitTask(std::move(first));
    QCOMPARE(awaitTask(std::move(second)), a);
    QCOMPARE(awaitTask(std::move(forced)), a);
    QCOMPARE(requestsFor(server, "/v.mp4"), 1);
    // Five calls give one request and one signal: the signal belongs to the transfer, not to the
    // callers.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!cache.isDownloading(url));
}

void TestMediaCache::brokenDownloadsLeaveNothing_data()
{
    QTest::addColumn<TestReply>("reply");
    const QByteArray body = bytes(200000, 'x');
    // The reply announces 200000 bytes and stops after 70000. In this row the connection closes
    // there; in the next it stays open, so the transfer timeout has to end it.
    QTest::newRow("connection closed mid-body") << TestReply::truncated(body, "video/mp4", 70000);
    QTest::newRow("transfer stalls mid-body") << TestReply::truncated(body, "video/mp4", 70000, true);
    QTest::newRow("not found") << TestReply::text(404, "missing", "text/plain");
    // The body arrives whole here, so the status is the one sign that it must not be stored.
    QTest::newRow("server error") << TestReply::text(500, body, "video/mp4");
}

void TestMediaCache::brokenDownloadsLeaveNothing()
{
    QFETCH(TestReply, reply);
    const auto savedTimeout = http::transferTimeout();
    // The timeout is shared by the whole process. 300 ms keeps the stalled row short, and the
    // guard puts the old value back even when a failed check returns early from the test.
    http::setTransferTimeout(std::chrono::milliseconds(300));
    const auto restore = qScopeGuard([&] { http::setTransferTimeout(savedTimeout); });

    TestHttpServer server;
    server.on("GET", "/v.mp4", reply);
    const QString url = server.baseUrl() + "/v.mp4";
    QTemporaryDir dir;
    MediaCache cache(dir.path());
    QSignalSpy finished(&cache, &MediaCache::downloadFinished);

    QVERIFY(zafi::test::thrownBy<MediaCacheError>([&] { awaitTask(cache.fetch(url)); }).has_value());
    QCOMPARE(finished.size(), 1);
    // The signal is sent for failures too; its second argument tells whether the file was stored.
    QCOMPARE(finished.first().at(1).toBool(), false);
    QCOMPARE(cache.lookup(url), std::nullopt);
    QCOMPARE(mediaFiles(dir.path()), QStringList());
    QCOMPARE(cache.totalSize(), 0);

    // The next request tries again.
    server.on("GET", "/v.mp4", TestReply::text(200, "whole", "video/mp4"));
    QCOMPARE(contentOf(awaitTask(cache.fetch(url)).filePath), QByteArray("whole"));
}

void TestMediaCache::bodiesOfUnknownLengthAreNotKept_data()
{
    QTest::addColumn<TestReply>("reply");
    QTest::addColumn<bool>("kept");
    const QByteArray body = bytes(200000, 'x');
    // Ended by closing the connection: a cut body looks just like a whole one.
    QTest::newRow("close-delimited, cut") << TestReply::closeDelimited(body, "video/mp4", 70000) << false;
    QTest::newRow("close-delimited, whole") << TestReply::closeDelimited(body, "video/mp4") << false;
    TestReply chunked = TestReply::text(200, body, "video/mp4");
    // A chunked body ends with a closing chunk of its own, so a cut one can be recognised without
    // a Content-Length, and the file is kept.
    chunked.chunked = true;
    QTest::newRow("chunked") << chunked << true;
    QTest::newRow("Content-Length") << TestReply::text(200, body, "video/mp4") << true;
}

void TestMediaCache::bodiesOfUnknownLengthAreNotKept()
{
    QFETCH(TestReply, reply);
    QFETCH(bool, kept);
    TestHttpServer server;
    server.on("GET", "/v.mp4", reply);
    const QString url = server.baseUrl() + "/v.mp4";
    QTemporaryDir dir;
    MediaCache cache(dir.path());

    // A refused body makes the fetch throw before the comparison is reached, so an error stands
    // for "not kept". For the kept rows the lambda also checks that the stored bytes are the whole
    // body.
    const auto error =
        zafi::test::thrownBy<MediaCacheError>([&] { QCOMPARE(contentOf(awaitTask(cache.fetch(url)).filePath), reply.body); });
    QCOMPARE(!error, kept);
    if (error)
        QVERIFY2(QString::fromUtf8(error->what()).contains("not kept"), error->what());
    QCOMPARE(cache.lookup(url).has_value(), kept);
    QCOMPARE(mediaFiles(dir.path()).size(), kept ? 1 : 0);
}

void TestMediaCache::closingMidDownloadLeavesNothing()
{
    TestHttpServer server;
    // 50000 of 200000 bytes are sent and the connection then stays open, so the download cannot
    // finish by itself before the cache is closed.
    server.on("GET", "/v.mp4", TestReply::truncated(bytes(200000, 'x'), "video/mp4", 50000, true));
    const QString url = server.baseUrl() + "/v.mp4";
    QTemporaryDir dir;
    // Held outside the block so that the task outlives the cache and its outcome can still be
    // awaited afterwards.
    std::optional<QCoro::Task<MediaCacheEntry>> waiting;
    {
        MediaCache cache(dir.path());
        waiting.emplace(cache.fetch(url));
        // The request must have reached the server, and the short wait after it gives part of the
        // body time to arrive, so that closing interrupts a transfer in progress.
        QTRY_COMPARE(server.requests().size(), 1);
        QTest::qWait(50);
    }
    // The waiter hears of it; nothing half-written stays behind.
    QVERIFY(zafi::test::thrownBy<MediaCacheError>([&] { awaitTask(std::move(*waiting)); }).has_value());
    QCOMPARE(mediaFiles(dir.path()), QStringList());
    MediaCache reopened(dir.path());
    QCOMPARE(reopened.lookup(url), std::nullopt);
}

void TestMediaCache::downloadReplacesTheEntry()
{
    TestHttpServer server;
    server.on("GET", "/v.mp4", TestReply::text(200, "first", "video/mp4"));
    const QString url = server.baseUrl() + "/v.mp4";
    QTemporaryDir dir;
    MediaCache cache(dir.path());
    awaitTask(cache.fetch(url));

    server.on("GET", "/v.mp4", TestReply::text(200, "second!", "video/mp4"));
    QCOMPARE(contentOf(awaitTask(cache.fetch(url)).filePath), QByteArray("first")); // cached copy
    const MediaCacheEntry fresh = awaitTask(cache.download(url));
    QCOMPARE(contentOf(fresh.filePath), QByteArray("second!"));
    // "second!" has 7 bytes against 5 for "first": the recorded size follows the new file, and the
    // single entry below shows that the old one was replaced.
    QCOMPARE(cache.lookup(url)->size, 7);
    QCOMPARE(cache.entries().size(), 1);
}

void TestMediaCache::evictsLeastRecentlyUsedAboveTheCap()
{
    TestHttpServer server;
    // name[1] is the letter after the slash, so each path gets a body of 1000 bytes with its own
    // pattern.
    for (const char* name : {"/a", "/b", "/c", "/d"})
        server.on("GET", name, TestReply::text(200, bytes(1000, name[1]), "image/png"));
    const QString base = server.baseUrl();
    QTemporaryDir dir;
    // A cap of 2500 bytes has room for two of the 1000-byte files but not for three.
    MediaCache cache(dir.path(), 2500);

    awaitTask(cache.fetch(base + "/a"));
    awaitTask(cache.fetch(base + "/b"));
    QVERIFY(cache.lookup(base + "/a")); // a is now used after b
    awaitTask(cache.fetch(base + "/c")); // 3000 bytes: b goes
    QCOMPARE(urlsOf(cache.entries()), (QStringList{base + "/c", base + "/a"}));
    QCOMPARE(cache.totalSize(), 2000);
    QCOMPARE(cache.lookup(base + "/b"), std::nullopt);
    QCOMPARE(mediaFiles(dir.path()).size(), 2);

    // Lowering the cap evicts at once: 2000 bytes exceed 1500, a goes, and the 1000 bytes of c
    // fit.
    cache.setMaxSize(1500); // a is the least recent now
    QCOMPARE(urlsOf(cache.entries()), QStringList{base + "/c"});

    // A file larger than the whole cap is kept on its own: its caller is about to open it.
    cache.setMaxSize(500);
    // The exception for large files covers one that has just been fetched. Setting the cap to 500
    // still drops c with its 1000 bytes and leaves nothing.
    QCOMPARE(cache.totalSize(), 0);
    const MediaCacheEntry big = awaitTask(cache.fetch(base + "/d"));
    QVERIFY(QFile::exists(big.filePath));
    QCOMPARE(urlsOf(cache.entries()), QStringList{base + "/d"});

    // A cache opened with a smaller cap evicts at once.
    cache.setMaxSize(5000);
    // With the cap raised first, d stays beside a, which gives the two files that the smaller
    // cache finds.
    awaitTask(cache.fetch(base + "/a"));
    QCOMPARE(cache.totalSize(), 2000);
    // The path climbs out of the folder and back into it, so the same files are opened under
    // another spelling while the first cache is still open. 2000 bytes against a cap of 1000 leave
    // one file.
    MediaCache smaller(dir.path() + "/../" + QDir(dir.path()).dirName(), 1000);
    QCOMPARE(smaller.totalSize(), 1000);
}

void TestMediaCache::usesAndTheTotalOutliveTheCache()
{
    TestHttpServer server;
    server.on("GET", "/a", TestReply::text(200, bytes(1000, 'a'), "image/png"));
    server.on("GET", "/b", TestReply::text(200, bytes(300, 'b'), "image/png"));
    const QString a = server.baseUrl() + "/a";
    const QString b = server.baseUrl() + "/b";
    QTemporaryDir dir;
    {
        MediaCache cache(dir.path());
        awaitTask(cache.fetch(a));
        awaitTask(cache.fetch(b));
        awaitTask(cache.download(b)); // replaces b: its size counts once
        // 1000 for a and 300 for b; adding the second download of b on top would give 1600.
        QCOMPARE(cache.totalSize(), 1300);
        QVERIFY(cache.lookup(a)); // a is the latest use, not written yet
    } // closing writes it
    MediaCache reopened(dir.path());
    // b was stored last, so a comes first only if the use recorded by the lookup reached the index
    // when the cache closed.
    QCOMPARE(urlsOf(reopened.entries()), (QStringList{a, b}));
    QCOMPARE(reopened.totalSize(), 1300);
    reopened.remove(a);
    QCOMPARE(reopened.totalSize(), 300);
    QFile::remove(dir.path() + "/" + MediaCache::fileNameFor(b)); // gone behind its back
    // The lookup finds the file missing, drops the entry and takes its 300 bytes off the total.
    QCOMPARE(reopened.lookup(b), std::nullopt);
    QCOMPARE(reopened.totalSize(), 0);
}

void TestMediaCache::vanishedFilesAndLeftoversAreCleanedUp()
{
    TestHttpServer server;
    server.on("GET", "/a", TestReply::text(200, "aaaa", "video/mp4"));
    server.on("GET", "/b", TestReply::text(200, "bbbb", "video/mp4"));
    const QString a = server.baseUrl() + "/a";
    const QString b = server.baseUrl() + "/b";
    QTemporaryDir dir;
    {
        MediaCache cache(dir.path());
        const MediaCacheEntry entryA = awaitTask(cache.fetch(a));
        awaitTask(cache.fetch(b));
        QVERIFY(QFile::remove(entryA.filePath));
        QCOMPARE(cache.lookup(a), std::nullopt); // gone behind the cache's back
        QCOMPARE(cache.entries().size(), 1);
        awaitTask(cache.fetch(a));
        // The second request for a is the proof that the lost file was fetched again and not
        // answered from a stale entry.
        QCOMPARE(requestsFor(server, "/a"), 2);
    }
    // Left over by a run that died mid-download, and a file that is not the cache's.
    const QString leftover = dir.path() + "/" + MediaCache::fileNameFor(server.baseUrl() + "/c") + ".Xy12Ab";
    // Opening for writing is enough to create an empty file. The leftover is named like a cache
    // file, a hash, plus a dot and a suffix, while notes.txt has no such form and must survive.
    QFile(leftover).open(QIODevice::WriteOnly);
    QFile(dir.path() + "/notes.txt").open(QIODevice::WriteOnly);
    // And a cached file cut short.
    QFile truncated(dir.path() + "/" + MediaCache::fileNameFor(b));
    // The index still records 4 bytes for b while the file now holds 2, and that mismatch is what
    // gives the entry away.
    QVERIFY(truncated.open(QIODevice::WriteOnly | QIODevice::Truncate));
    truncated.write("bb");
    truncated.close();

    MediaCache reopened(dir.path());
    // Checked before any lookup or fetch, so opening the cache must have done the cleaning.
    QVERIFY(!QFile::exists(leftover));
    QVERIFY(QFile::exists(dir.path() + "/notes.txt"));
    // b is already gone from the list before it is looked up: the sizes are compared on opening,
    // and a is kept because its file is intact.
    QCOMPARE(urlsOf(reopened.entries()), QStringList{a});
    QCOMPARE(reopened.lookup(b), std::nullopt);
}

void TestMediaCache::unusableFolderFailsEveryOperation()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.path() + "/file";
    QFile(notAFolder).open(QIODevice::WriteOnly);
    // A plain file stands where the folder should be. The constructor does not throw; the error
    // comes out of each operation that follows.
    MediaCache cache(notAFolder);
    using zafi::test::thrownBy;
    QVERIFY(thrownBy<MediaCacheError>([&] { (void)cache.lookup("http://127.0.0.1:9/a"); }));
    QVERIFY(thrownBy<MediaCacheError>([&] { awaitTask(cache.fetch("http://127.0.0.1:9/a")); }));
    // No caller waits for a background fetch, so the test passes only if the error does not escape
    // from this call.
    cache.fetchInBackground("http://127.0.0.1:9/a"); // swallowed
}

// Supplies main() with a Qt application object, whose event loop the loopback server and the
// awaited tasks depend on.
QTEST_MAIN(TestMediaCache)
