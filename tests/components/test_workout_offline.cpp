// A session's media kept for playing offline: the media list of a workout, and filling the real
// media cache from a real HTTP server (sizes first, then the files, with cancel and failure).
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/features/workout/application/workout_offline_download.h"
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

        WorkoutOfflineDownload offline(_cache, urls);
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
        WorkoutOfflineDownload again(_cache, urls);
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
        WorkoutOfflineDownload offline(_cache, urls);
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
        TestReply slow = TestReply::text(200, QByteArray(100, 'a'), "video/mp4");
        slow.delay = std::chrono::milliseconds(600);
        _server->on("GET", "/slow.mp4", slow);
        _server->on("HEAD", "/slow.mp4", TestReply::text(200, QByteArray(100, 'a'), "video/mp4"));
        serve("/b.mp3", QByteArray(10, 'b'), "audio/mpeg");
        WorkoutOfflineDownload offline(_cache, {url("/slow.mp4"), url("/b.mp3")});
        offline.measure();
        QTRY_COMPARE(offline.state(), WorkoutOfflineDownload::Available);
        offline.start();
        QTRY_COMPARE(gets(*_server, "/slow.mp4"), 1);
        offline.cancel();
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QTest::qWait(1200);
        QCOMPARE(offline.state(), WorkoutOfflineDownload::Available);
        QCOMPARE(gets(*_server, "/b.mp3"), 0);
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
            WorkoutOfflineDownload offline(_cache, urls);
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
    QString url(const QString& path) const { return _server->baseUrl() + path; }
    std::unique_ptr<QTemporaryDir> _dir;
    std::shared_ptr<MediaCache> _cache;
    std::unique_ptr<TestHttpServer> _server;
};

QTEST_MAIN(TestWorkoutOffline)
#include "test_workout_offline.moc"
