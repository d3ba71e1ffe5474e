// A session's media kept for playing offline: the media list of a workout, and filling the real
// media cache from a real HTTP server (sizes first, then the files, with cancel and failure),
// the room checked first, the files pinned until the download is removed, and downloads that
// outlive the overview that started them.
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/features/workout/application/workout_offline_download.h"
#include "zafi_components/src/features/workout/application/workout_offline_downloads.h"
#include "zafi_components/src/features/workout/domain/workout_media.h"

using namespace zafi;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;

namespace {
WorkoutExercise exercise(const QString& video, const QString& image, const QString& name, const QString& tips)
{
    WorkoutExercise e;
    e.exerciseData.exerciseVideoUrl = video;
    e.exerciseData.exerciseImageUrl = image;
    e.exerciseData.exerciseAudioNameUrl = name;
    e.exerciseData.exerciseAudioCueUrl = tips;
    return e;
}

const QString kOwner = QStringLiteral("workout-1");
constexpr qint64 kMiB = 1024 * 1024;

qsizetype gets(const TestHttpServer& server, const QString& path)
{
    qsizetype n = 0;
    for (const auto& r : server.requests())
        n += r.method == "GET" && r.path == path;
    return n;
}
} // namespace

class TestWorkoutOffline : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _cache = std::make_shared<MediaCache>(_dir->filePath("cache"));
        _server = std::make_unique<TestHttpServer>();
    }

    // Every exercise of every block (a repeated block is listed once), each URL once, in the
    // order of first use, no empty URLs.
    void mediaOfAWorkout()
    {
        Workout w;
        WorkoutBlock first;
        first.numberOfRepetitions = 2;
        first.workoutExercises = {exercise("v1", "i1", "n1", "t1"), exercise("v2", "", "n2", "")};
        WorkoutBlock second;
        second.workoutExercises = {exercise("v1", "i1", "n1", "t1"), exercise("", "i3", "", "t3")};
        w.workoutTemplateBody.workoutBlocks = {first, second};
        QCOMPARE(workoutMediaUrls(w), (QStringList{"v1", "i1", "n1", "t1", "v2", "n2", "i3", "t3"}));
        QCOMPARE(workoutMediaUrls(Workout{}), QStringList{});
    }

    // The sizes before anything is fetched (a file already cached counts with its own size and
    // is not asked for), then every missing file fetched; a new look at the same media finds
    // them all in the cache without the network.
    void measuresThenFillsTheCache()
    {
        serve("/a.mp4", QByteArray(1000, 'a'), "video/mp4");
        serve("/b.mp3", QByteArray(300, 'b'), "audio/mpeg");
        serve("/c.png", QByteArray(200, 'c'), "image/png");
        const QStringList urls{url("/a.mp4"), url("/b.mp3"), url("/c.png")};
        QCOMPARE(test::awaitTask(_cache->fetch(urls.at(2))).size, 200);
        _server->clearRequests();

        WorkoutOfflineDownload offline(_cache, kOwner, urls);
        offline.measure();
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Measuring);
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QCOMPARE(offline.totalBytes(), 1500);
        QVERIFY(offline.sizeKnown());
        QCOMPARE(offline.filesCached(), 1);
        QCOMPARE(offline.cachedBytes(), 200);
        QCOMPARE(gets(*_server, "/a.mp4"), 0); // sizes only
        QCOMPARE(gets(*_server, "/c.png"), 0);

        QSignalSpy progress(&offline, &WorkoutOfflineDownload::changed);
        offline.start();
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Downloading);
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Downloaded);
        QVERIFY(progress.size() >= 3); // downloading, each file, done
        QCOMPARE(offline.filesCached(), 3);
        QCOMPARE(offline.cachedBytes(), 1500);
        for (const QString& u : urls)
            QVERIFY(_cache->lookup(u).has_value());
        QCOMPARE(gets(*_server, "/c.png"), 0);

        _server->clearRequests();
        WorkoutOfflineDownload again(_cache, kOwner, urls);
        again.measure();
        QTRY_COMPARE(again.state(), WorkoutOfflineDownload::Downloaded);
        QCOMPARE(again.totalBytes(), 1500);
        QVERIFY(_server->requests().isEmpty());
    }

    // A file the server does not give stops the download with a message; what came before stays
    // cached, and "try again" fetches only what is missing.
    void failureStopsAndRetryCompletes()
    {
        serve("/a.mp4", QByteArray(100, 'a'), "video/mp4");
        const QStringList urls{url("/a.mp4"), url("/gone.mp3"), url("/c.png")};
        WorkoutOfflineDownload offline(_cache, kOwner, urls);
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QVERIFY(!offline.sizeKnown()); // the missing files say no size

        offline.start();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Failed);
        QVERIFY(offline.error().contains("try again"));
        QCOMPARE(offline.filesCached(), 1);
        QCOMPARE(gets(*_server, "/c.png"), 0); // nothing after the failure

        serve("/gone.mp3", QByteArray(30, 'g'), "audio/mpeg");
        serve("/c.png", QByteArray(20, 'c'), "image/png");
        offline.start();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Downloaded);
        QVERIFY(offline.error().isEmpty());
        QCOMPARE(gets(*_server, "/a.mp4"), 1);
        QCOMPARE(offline.cachedBytes(), 150);
    }

    // Cancel while a file is in flight: the state is back at once and no later file starts.
    void cancelStopsBeforeTheNextFile()
    {
        serveSlowly("/slow.mp4");
        serve("/b.mp3", QByteArray(10, 'b'), "audio/mpeg");
        WorkoutOfflineDownload offline(_cache, kOwner, {url("/slow.mp4"), url("/b.mp3")});
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        offline.start();
        QTRY_COMPARE(gets(*_server, "/slow.mp4"), 1);
        QCOMPARE(_cache->pinnedBy(kOwner).size(), 2);
        offline.cancel();
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QVERIFY(_cache->pinnedBy(kOwner).isEmpty());
        QTest::qWait(1200);
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QCOMPARE(gets(*_server, "/b.mp3"), 0);
    }

    // Before anything is fetched the whole session must fit beside what other downloads keep,
    // within the cache's cap, and what is missing must fit on the disk with its reserve to spare;
    // otherwise nothing is fetched or pinned and the reason is said plainly.
    void roomIsCheckedBeforeDownloading_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<qint64>("otherDownload"); // bytes another session keeps
        QTest::addColumn<qint64>("freeDisk"); // -1: not known
        QTest::addColumn<QString>("refusal"); // empty: it downloads
        QTest::newRow("fits") << 10 * kMiB << 3 * kMiB << 1024 * kMiB << QString();
        QTest::newRow("free disk not known") << 10 * kMiB << 0LL << -1LL << QString();
        QTest::newRow("larger than the cap")
            << 3 * kMiB << 0LL << 1024 * kMiB
            << "This session needs 4.0 MB, more than the 3.0 MB this device keeps for offline sessions.";
        QTest::newRow("other downloads keep the room")
            << 6 * kMiB << 3 * kMiB << 1024 * kMiB
            << "This session needs 4.0 MB, but your other downloaded sessions leave room for only 3.0 MB. Remove one of "
               "them to make room.";
        QTest::newRow("disk nearly full") << 10 * kMiB << 0LL << 40 * kMiB
                                          << "Not enough free space on this device: this session needs 4.0 MB more, and "
                                             "40.0 MB are free (64.0 MB must stay free).";
    }
    void roomIsCheckedBeforeDownloading()
    {
        QFETCH(qint64, cap);
        QFETCH(qint64, otherDownload);
        QFETCH(qint64, freeDisk);
        QFETCH(QString, refusal);
        _cache->setMaxSize(cap);
        serve("/a.mp4", QByteArray(2 * kMiB, 'a'), "video/mp4");
        serve("/b.mp4", QByteArray(2 * kMiB, 'b'), "video/mp4");
        if (otherDownload > 0) {
            serve("/other.mp4", QByteArray(otherDownload, 'o'), "video/mp4");
            QVERIFY(test::awaitTask(_cache->fetch(url("/other.mp4"))).size == otherDownload);
            _cache->pin(QStringLiteral("workout-2"), {url("/other.mp4")});
        }
        QString askedFor;
        WorkoutOfflineDownload offline(_cache, kOwner, {url("/a.mp4"), url("/b.mp4")}, [&](const QString& folder) {
            askedFor = folder;
            return freeDisk;
        });
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        offline.start();
        if (refusal.isEmpty()) {
            QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Downloaded);
            QCOMPARE(askedFor, _cache->directory());
            QVERIFY(offline.pinned());
            return;
        }
        QCOMPARE(offline.state(), WorkoutOfflineDownload::NoRoom);
        QCOMPARE(offline.error(), refusal);
        QVERIFY(!offline.pinned());
        QVERIFY(_cache->pinnedBy(kOwner).isEmpty());
        QTest::qWait(100);
        QCOMPARE(gets(*_server, "/a.mp4") + gets(*_server, "/b.mp4"), 0);
        QVERIFY(_cache->lookup(url("/other.mp4")).has_value() == (otherDownload > 0));
    }

    // A downloaded session stays whole while the cache fills past its cap with other media: only
    // what no download keeps is evicted, and a later visit finds it without the network. Removed,
    // its files go, and it can be downloaded again.
    void downloadedSessionsStayUntilRemoved()
    {
        _cache->setMaxSize(5 * kMiB);
        serve("/a.mp4", QByteArray(2 * kMiB, 'a'), "video/mp4");
        serve("/b.mp4", QByteArray(2 * kMiB, 'b'), "video/mp4");
        for (const char* other : {"/x.png", "/y.png", "/z.png"})
            serve(other, QByteArray(kMiB, 'x'), "image/png");
        const QStringList urls{url("/a.mp4"), url("/b.mp4")};
        WorkoutOfflineDownload offline(_cache, kOwner, urls);
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        offline.start();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Downloaded);
        QCOMPARE(_cache->pinnedBy(kOwner), urls);

        for (const char* other : {"/x.png", "/y.png", "/z.png"})
            (void)test::awaitTask(_cache->fetch(url(other)));
        QCOMPARE(_cache->totalSize(), 5 * kMiB); // two of the others went
        QCOMPARE(_cache->pinnedSize(), 4 * kMiB);
        _server->clearRequests();
        WorkoutOfflineDownload later(_cache, kOwner, urls);
        later.measure();
        QTRY_COMPARE(later.state(), WorkoutOfflineDownload::Downloaded);
        QCOMPARE(later.sizeText(), QStringLiteral("4.0 MB"));
        QVERIFY(later.pinned());
        QVERIFY(_server->requests().isEmpty());

        later.remove();
        QCOMPARE(later.state(), WorkoutOfflineDownload::Available);
        QVERIFY(_cache->pinnedBy(kOwner).isEmpty());
        for (const QString& u : urls)
            QVERIFY(!_cache->lookup(u).has_value());
        QCOMPARE(later.filesCached(), 0);
        later.start();
        QTRY_COMPARE(later.state(), WorkoutOfflineDownload::Downloaded);
    }

    // A download that was pinned but did not end (the application stopped during it) is said to
    // be unfinished, can be taken up again, or removed.
    void anUnfinishedDownloadIsSaidSo()
    {
        serve("/a.mp4", QByteArray(100, 'a'), "video/mp4");
        serve("/b.mp4", QByteArray(100, 'b'), "video/mp4");
        const QStringList urls{url("/a.mp4"), url("/b.mp4")};
        (void)test::awaitTask(_cache->fetch(urls.at(0)));
        _cache->pin(kOwner, urls);
        WorkoutOfflineDownload offline(_cache, kOwner, urls);
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Failed);
        QCOMPARE(offline.error(), QStringLiteral("The download did not finish. Try again, or remove it."));
        QVERIFY(offline.pinned());
        offline.start();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Downloaded);
        QCOMPARE(gets(*_server, "/a.mp4"), 1); // only the first fetch
    }

    // Sizes the server does not say are not counted as nothing.
    void unknownSizesReadAsUnknown_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("size");
        QTest::newRow("all known") << QStringList{"/a.mp4", "/b.mp3"} << "1.5 MB";
        QTest::newRow("some unknown") << QStringList{"/a.mp4", "/gone.mp3"} << "at least 1.0 MB";
        QTest::newRow("none known") << QStringList{"/gone.mp3", "/gone.png"} << "size unknown";
    }
    void unknownSizesReadAsUnknown()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, size);
        serve("/a.mp4", QByteArray(kMiB, 'a'), "video/mp4");
        serve("/b.mp3", QByteArray(kMiB / 2, 'b'), "audio/mpeg");
        QStringList urls;
        for (const QString& p : paths)
            urls.append(url(p));
        WorkoutOfflineDownload offline(_cache, kOwner, urls);
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QCOMPARE(offline.sizeText(), size);
    }

    // Leaving the overview does not stop its download: the next visit gets the same download
    // with its progress, and can cancel it.
    void downloadsOutliveTheirOverview()
    {
        serveSlowly("/slow.mp4");
        serve("/b.mp3", QByteArray(10, 'b'), "audio/mpeg");
        serve("/c.mp3", QByteArray(10, 'c'), "audio/mpeg");
        WorkoutOfflineDownloads downloads(_cache);
        const QStringList urls{url("/slow.mp4"), url("/b.mp3")};
        std::shared_ptr<WorkoutOfflineDownload> visit = downloads.session(kOwner, urls);
        visit->measure();
        QTRY_COMPARE(visit->state(), WorkoutOfflineDownload::Available);
        visit->start();
        const WorkoutOfflineDownload* started = visit.get();
        visit.reset(); // the overview closes
        (void)downloads.session(QStringLiteral("workout-2"), {url("/c.mp3")}); // another overview
        visit = downloads.session(kOwner, urls);
        QCOMPARE(visit.get(), started);
        QCOMPARE(visit->state(), WorkoutOfflineDownload::Downloading);
        QTRY_COMPARE(visit->state(), WorkoutOfflineDownload::Downloaded);
        QVERIFY(_cache->lookup(url("/b.mp3")).has_value());

        // Cancelled from the next visit.
        visit->remove();
        visit->start();
        QTRY_COMPARE(gets(*_server, "/slow.mp4"), 2);
        visit.reset();
        visit = downloads.session(kOwner, urls);
        visit->cancel();
        QCOMPARE(visit->state(), WorkoutOfflineDownload::Available);
        QVERIFY(_cache->pinnedBy(kOwner).isEmpty());
        // Nobody holds it and it does not run: it is let go, and a new one is made.
        const QPointer<WorkoutOfflineDownload> cancelled = visit.get();
        visit.reset();
        (void)downloads.session(QStringLiteral("workout-2"), {url("/c.mp3")});
        QVERIFY(cancelled.isNull());
    }

    // Destroyed while a size is still asked for (the server never answers): the measuring ends
    // with its owner instead of waiting for ever. What shows it: it held a copy of the URL it
    // asked for, and once it has ended the test's list holds the only one (after a look-up of
    // another URL, as the cache's query keeps the last value it was given).
    void destroyedWhileMeasuring()
    {
        _server->on("HEAD", "/held.mp4", TestReply::silent());
        const QStringList urls{url("/held.mp4")};
        {
            WorkoutOfflineDownload offline(_cache, kOwner, urls);
            offline.measure();
            QTRY_COMPARE(_server->requests().size(), 1);
        }
        QVERIFY(!_cache->lookup(url("/other.mp4")));
        QTRY_VERIFY(urls.at(0).isDetached());
    }

private:
    // A file the server gives, with its size to a HEAD request.
    void serve(const QString& path, const QByteArray& body, const QByteArray& type)
    {
        _server->on("GET", path, TestReply::text(200, body, type));
        _server->on("HEAD", path, TestReply::text(200, body, type));
    }
    // A file whose body comes 600 ms after the request; its size comes at once.
    void serveSlowly(const QString& path)
    {
        TestReply slow = TestReply::text(200, QByteArray(100, 'a'), "video/mp4");
        slow.delay = std::chrono::milliseconds(600);
        _server->on("GET", path, slow);
        _server->on("HEAD", path, TestReply::text(200, QByteArray(100, 'a'), "video/mp4"));
    }
    QString url(const QString& path) const { return _server->baseUrl() + path; }
    std::unique_ptr<QTemporaryDir> _dir;
    std::shared_ptr<MediaCache> _cache;
    std::unique_ptr<TestHttpServer> _server;
};

QTEST_MAIN(TestWorkoutOffline)
#include "test_workout_offline.moc"
