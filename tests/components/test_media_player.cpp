// The QMediaPlayer-based player on real clips, with no audio device on the machine (the tests
// that have one are in test_media_audio.cpp).
#include "test_media_player.h"

#include <QTemporaryDir>
#include <QTest>

#include "media_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_plugin.h"
#include "zafi_components/src/common_widgets/media/qt_video_player.h"
#include "zafi_platform/src/media/video_sink.h"

using namespace zafi;
using namespace std::chrono_literals;
using zafi::test::awaitTask;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;

void TestMediaPlayer::initTestCase()
{
    // A failure here stops Qt Test from running the other cases, so a missing clip is reported
    // once, with its path, instead of as many playback errors.
    QVERIFY2(!zafi::test::clipBytes().isEmpty(), qPrintable(zafi::test::clipPath()));
}

void TestMediaPlayer::qtMultimediaComesWithTheFirstPlayer()
{
    QVERIFY(!zafi::test::libraryMapped("libQt6Multimedia"));
    QVERIFY(!zafi::test::libraryMapped("libzafi_media_qt"));
    QtVideoPlayer player(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    QVERIFY2(mediaBackend(), qPrintable(mediaBackendError()));
    QVERIFY(mediaPluginPath().endsWith("/zafi2/libzafi_media_qt.so"));
    QVERIFY(zafi::test::libraryMapped("libzafi_media_qt"));
    QVERIFY(zafi::test::libraryMapped("libQt6Multimedia"));
    awaitTask(player.initialize());
}

void TestMediaPlayer::playsFilesAndStreams_data()
{
    QTest::addColumn<bool>("streamed");
    QTest::newRow("local file") << false;
    QTest::newRow("http") << true;
}

void TestMediaPlayer::playsFilesAndStreams()
{
    QFETCH(bool, streamed);
    TestHttpServer server;
    // The route is registered for both rows, so the last check can also show that a local file
    // causes no request at all.
    server.on("GET", "/clip.mp4", TestReply::text(200, zafi::test::clipBytes(), "video/mp4"));
    const QUrl source = streamed ? QUrl(server.baseUrl() + "/clip.mp4") : QUrl::fromLocalFile(zafi::test::clipPath());

    QtVideoPlayer player(source, VideoPlayerOptions());
    VideoSink sink;
    player.addVideoSink(&sink);
    QVERIFY(!player.isInitialized());
    player.play(); // asked for before it is ready
    awaitTask(player.initialize());
    QVERIFY(player.isInitialized());
    // The ratio is compared as a whole number of thousandths to avoid exact floating point
    // equality: 160 / 284 is 0.5634, so both sides must round to 563.
    QCOMPARE(qRound(player.aspectRatio() * 1000), qRound(160.0 / 284.0 * 1000));
    // The length may be off by less than 100 ms: 950 passes and 1100 does not. Container and
    // decoder need not agree on the exact figure.
    QVERIFY(qAbs(player.duration().count() - 1000) < 100);
    QVERIFY(zafi::test::advancesPast(player, 300));
    // There was no second play() call, so the request made before initialisation must have been
    // remembered and carried out.
    QVERIFY(player.isPlaying());
    QTRY_VERIFY(!sink.frame().isNull());
    QCOMPARE(sink.frame().size(), QSize(160, 284));
    QVERIFY(player.framesShown() > 3);

    player.pause();
    QTRY_VERIFY(!player.isPlaying());
    player.seekTo(100ms);
    // Playback had gone past 300 ms, so a position between 21 and 179 can only come from the seek.
    QTRY_VERIFY(qAbs(player.position().count() - 100) < 80);
    // The two sides mirror each other: a streamed run must have reached the server, and a local
    // run must have left its request list empty.
    QCOMPARE(server.requests().isEmpty(), !streamed);
}

// Frames are converted at the largest size a view shows them, never larger than decoded; a
// view that does not know its size gets them whole. The video keeps its own size throughout.
void TestMediaPlayer::framesComeAtTheSizeTheyAreShown()
{
    // A loaded machine may starve the decoder for seconds: each wait ends at the frame it means.
    constexpr int kFrameTimeoutMs = 20000;
    QtVideoPlayer player(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    player.setLooping(true);
    VideoSink small;
    small.setDisplaySize(QSize(80, 200)); // a box of another shape: the picture fits it
    player.addVideoSink(&small);
    player.play();
    awaitTask(player.initialize());
    QTRY_COMPARE_WITH_TIMEOUT(small.frame().size(), QSize(80, 142), kFrameTimeoutMs);
    VideoSink larger;
    larger.setDisplaySize(QSize(120, 213));
    player.addVideoSink(&larger);
    QTRY_COMPARE_WITH_TIMEOUT(small.frame().size(), QSize(120, 213), kFrameTimeoutMs); // the largest view decides, for all
    larger.setDisplaySize(QSize(400, 800)); // larger than decoded: as decoded
    QTRY_COMPARE_WITH_TIMEOUT(larger.frame().size(), QSize(160, 284), kFrameTimeoutMs);
    player.removeVideoSink(&larger);
    QTRY_COMPARE_WITH_TIMEOUT(small.frame().size(), QSize(80, 142), kFrameTimeoutMs);
    VideoSink unknown;
    player.addVideoSink(&unknown);
    QTRY_COMPARE_WITH_TIMEOUT(unknown.frame().size(), QSize(160, 284), kFrameTimeoutMs);
    QCOMPARE(qRound(player.aspectRatio() * 1000), qRound(160.0 / 284.0 * 1000));
}

void TestMediaPlayer::loopsOnlyWhenAsked()
{
    QtVideoPlayer looping(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    looping.setLooping(true);
    // The second player is the control. It plays the same clip without looping, so the difference
    // at the end comes from that one setting.
    QtVideoPlayer once(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    awaitTask(looping.initialize());
    awaitTask(once.initialize());
    looping.play();
    once.play();
    // The clip lasts about 1000 ms. Once past 700, a position below 500 can only mean that
    // playback has wrapped round to the start.
    QVERIFY(zafi::test::advancesPast(looping, 700));
    // Back to the start and on: still playing after the clip's end.
    QVERIFY(QTest::qWaitFor([&] { return looping.position().count() < 500; }, 3000));
    QVERIFY(looping.isPlaying());
    QTRY_VERIFY(!once.isPlaying());
}

void TestMediaPlayer::noAudioOutputWithoutADevice()
{
    // PULSE_SERVER points nowhere for this test: the machine has no sound device.
    QtVideoPlayer player(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    QVERIFY(!player.hasAudioOutput());
    // The volume is remembered by the player itself, so it reads back as 0.4 even though there is
    // no output to apply it to.
    player.setVolume(0.4);
    QCOMPARE(player.volume(), 0.4);
    awaitTask(player.initialize());
    player.play();
    // The clip has sound: with an audio output attached the backend would crash here.
    QVERIFY(zafi::test::advancesPast(player, 500));
    // Asked again after real playback, since an output could also be attached late, during
    // initialisation or on play().
    QVERIFY(!player.hasAudioOutput());
}

void TestMediaPlayer::unplayableSourcesFailInitialisation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a video") << "garbage";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("http 404") << "404";
}

void TestMediaPlayer::unplayableSourcesFailInitialisation()
{
    QFETCH(QString, kind);
    TestHttpServer server;
    QTemporaryDir dir;
    QUrl source;
    if (kind == "garbage") {
        QFile file(dir.path() + "/v.mp4");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // QFile buffers its writes. The file object ends with this branch, which flushes and
        // closes it before the player below opens the path.
        file.write(QByteArray(4000, 'z'));
        source = QUrl::fromLocalFile(file.fileName());
    } else if (kind == "missing") {
        source = QUrl::fromLocalFile(dir.path() + "/none.mp4");
    } else {
        // No route is registered on this server, so the request for this path is the 404 row.
        source = QUrl(server.baseUrl() + "/none.mp4");
    }
    QtVideoPlayer player(source, VideoPlayerOptions());
    QVERIFY(zafi::test::thrownBy<VideoPlayerError>([&] { awaitTask(player.initialize()); }).has_value());
    QVERIFY(!player.isInitialized());
    QVERIFY(!player.errorString().isEmpty());
    // A play request after a failed initialisation must be ignored, not held as it is while the
    // player is still preparing.
    player.play();
    QVERIFY(!player.isPlaying());
}

void TestMediaPlayer::pausesInTheBackgroundUnlessAllowed_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("background playback off") << false;
    QTest::newRow("background playback on") << true;
}

void TestMediaPlayer::pausesInTheBackgroundUnlessAllowed()
{
    QFETCH(bool, allowed);
    auto lifecycle = std::make_shared<AppLifecycle>();
    VideoPlayerOptions options;
    options.allowBackgroundPlayback = allowed;
    auto player = QtVideoPlayerFactory(lifecycle).create(QUrl::fromLocalFile(zafi::test::clipPath()), options);
    player->setLooping(true);
    awaitTask(player->initialize());
    player->play();
    QTRY_VERIFY(player->isPlaying());
    lifecycle->setPaused(true);
    QTRY_COMPARE(player->isPlaying(), allowed);
    lifecycle->setPaused(false);
    QTRY_VERIFY(player->isPlaying());

    // Paused by the user before going to the background: it stays paused on return.
    player->pause();
    lifecycle->setPaused(true);
    lifecycle->setPaused(false);
    QTest::qWait(50);
    QVERIFY(!player->isPlaying());

    // Asked to play while in the background: it starts there only with background playback,
    // else on return.
    lifecycle->setPaused(true);
    player->play();
    QTest::qWait(100);
    QCOMPARE(player->isPlaying(), allowed);
    lifecycle->setPaused(false);
    QTRY_VERIFY(player->isPlaying());

    // A player made and started in the background stays silent until the return.
    lifecycle->setPaused(true);
    auto late = QtVideoPlayerFactory(lifecycle).create(QUrl::fromLocalFile(zafi::test::clipPath()), options);
    late->play();
    awaitTask(late->initialize());
    QTest::qWait(100);
    QCOMPARE(late->isPlaying(), allowed);
    lifecycle->setPaused(false);
    QTRY_VERIFY(late->isPlaying());
}

void TestMediaPlayer::releaseEndsEverything()
{
    auto player = QtVideoPlayerFactory().create(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    awaitTask(player->initialize());
    player->play();
    QVERIFY(zafi::test::advancesPast(*player, 100));
    player->release();
    QVERIFY(player->isReleased());
    QVERIFY(!player->isPlaying());
    // Playback had passed 100 ms, so zero shows that a released player no longer reports its old
    // position.
    QCOMPARE(player->position().count(), 0);
    player->play(); // harmless
    player->seekTo(10ms);
    // Initialising again after release must throw, even though the first initialisation succeeded:
    // a released player cannot be revived.
    QVERIFY(zafi::test::thrownBy<VideoPlayerError>([&] { awaitTask(player->initialize()); }).has_value());

    // Released while still preparing: whoever waits hears of it.
    QtVideoPlayer pending(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    // The task is taken before release() and awaited after it. It must end with an error, or the
    // waiting caller would hang.
    auto waiting = pending.initialize();
    pending.release();
    QVERIFY(zafi::test::thrownBy<VideoPlayerError>([&] { awaitTask(std::move(waiting)); }).has_value());
}

QTEST_MAIN(TestMediaPlayer)
