// The QMediaPlayer playlist player on real sound files: with a PulseAudio null sink as the
// output device (started here), and built a second time as on a machine without any device.
//
// The player moves on to the next item from the event loop, a turn after the backend reports
// an item's end (itemsFinished() counts at the report). So a test waits for the state it means,
// the end of the list (atEnd()), and reads the counts once it is there; waiting for the count
// and then expecting the end would race against that turn.
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/pulse_null_sink.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"

#include <cstdio>
#include <memory>

using namespace zafi;

namespace {

QUrl tone(const char* name)
{
    return QUrl::fromLocalFile(qEnvironmentVariable("ZAFI_TEST_MEDIA") + QLatin1Char('/') + QLatin1String(name));
}

QByteArray bytesOf(const QUrl& file)
{
    QFile f(file.toLocalFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sound plays at the pace of the sound server, a process of its own that a loaded machine may
// starve for seconds. A wait for played items ends as soon as they have played; only a player
// that really stopped on the way takes this long to fail.
constexpr int kPlaybackTimeoutMs = 20000;

// A resolver that keeps a list of what it was asked, each answer as it is.
QCoro::Task<QUrl> recordedResolve(QList<QUrl>* asked, QUrl url)
{
    asked->append(url);
    co_return url;
}

#ifdef ZAFI_NO_AUDIO_DEVICE
constexpr bool kHasDevice = false;
#else
constexpr bool kHasDevice = true;
#endif

} // namespace

class TestAudioPlaylist : public QObject {
    Q_OBJECT
private slots:
    void init();
    void playsTheItemsInOrderThenIdles();
    void appendedItemPlaysAfterTheEnd();
    void failedItemsAreSkipped();
    void networkAndResourceItemsAreMadeLocal();
    void stopKeepsTheItemReleaseEndsIt();
    void itemsAreResolvedBeforeTheyAreDue();
    void cuesAreOpenedBeforeTheyAreDue();
    void everyItemPlaysFromItsStart_data();
    void everyItemPlaysFromItsStart();

private:
    std::unique_ptr<QTemporaryDir> _cacheDir;
    std::shared_ptr<MediaCache> _cache;
    std::unique_ptr<QtAudioPlaylistPlayer> _player;
};

void TestAudioPlaylist::init()
{
    _cacheDir = std::make_unique<QTemporaryDir>();
    _cache = std::make_shared<MediaCache>(_cacheDir->path());
    _player = std::make_unique<QtAudioPlaylistPlayer>(mediaCacheAudioResolver(_cache));
    QCOMPARE(_player->hasAudioOutput(), kHasDevice);
}

void TestAudioPlaylist::playsTheItemsInOrderThenIdles()
{
    _player->setPlaylist({tone("tone-a.mp3"), tone("tone-b.mp3")}, true);
    QTRY_COMPARE(_player->loadedIndex(), 0); // preloaded before any play
    QVERIFY(!_player->isPlaying());
    _player->play();
    if (!kHasDevice) {
        // Nothing can be heard, nothing crashes, and the list is still the list.
        QTest::qWait(500);
        QCOMPARE(_player->currentIndex(), 0);
        QVERIFY(_player->isPlaying());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    QCOMPARE(_player->itemsFinished(), 2);
    QVERIFY(_player->isPlaying()); // idle at the end, playback still requested
}

void TestAudioPlaylist::appendedItemPlaysAfterTheEnd()
{
    if (!kHasDevice)
        QSKIP("playback does not advance without a device");
    _player->setPlaylist({tone("tone-a.mp3")}, false);
    _player->play();
    QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    _player->append(tone("tone-b.mp3"));
    _player->seekToItem(_player->count() - 1);
    _player->play();
    QCOMPARE(_player->currentIndex(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    QCOMPARE(_player->itemsFinished(), 2);
}

void TestAudioPlaylist::failedItemsAreSkipped()
{
    QSignalSpy failed(_player.get(), &AudioPlaylistPlayer::itemFailed);
    _player->setPlaylist(
        {QUrl::fromLocalFile("/nonexistent/name.mp3"), QUrl("ftp://example.invalid/x.mp3"), QUrl(), tone("tone-b.mp3")}, false);
    _player->play();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 3, 5000);
    QCOMPARE(failed.at(0).at(0).toInt(), 0);
    QCOMPARE(failed.at(1).at(0).toInt(), 1);
    QCOMPARE(failed.at(2).at(0).toInt(), 2);
    QTRY_COMPARE(_player->loadedIndex(), 3);
    if (kHasDevice)
        QTRY_COMPARE_WITH_TIMEOUT(_player->itemsFinished(), 1, kPlaybackTimeoutMs);
    QCOMPARE(failed.count(), 3); // each failure once
}

void TestAudioPlaylist::networkAndResourceItemsAreMadeLocal()
{
    zafi::test::TestHttpServer server;
    server.on("GET", "/name.mp3", zafi::test::TestReply::text(200, bytesOf(tone("tone-a.mp3")), "audio/mpeg"));
    server.on("GET", "/missing.mp3", zafi::test::TestReply::text(404, "no", "text/plain"));
    QSignalSpy failed(_player.get(), &AudioPlaylistPlayer::itemFailed);
    const QString name = server.baseUrl() + "/name.mp3";
    _player->setPlaylist(
        {QUrl(name), QUrl(server.baseUrl() + "/missing.mp3"), QUrl("qrc:/Zafi/assets/audio/audio-countdown.mp3")}, true);
    _player->play();
    QTRY_VERIFY_WITH_TIMEOUT(_cache->lookup(name).has_value(), 5000); // the name came through the cache
    if (kHasDevice) {
        // The name plays, the missing one fails, the resource plays: then the list is at its end.
        QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), 1);
        QCOMPARE(_player->itemsFinished(), 2); // the name and the resource
    } else {
        _player->seekToItem(2);
        QTRY_COMPARE(_player->loadedIndex(), 2);
        QTest::qWait(200);
        QCOMPARE(failed.count(), 0); // the resource opened
    }
}

void TestAudioPlaylist::stopKeepsTheItemReleaseEndsIt()
{
    _player->setPlaylist({tone("tone-a.mp3"), tone("tone-b.mp3")}, false);
    _player->seekToItem(1);
    _player->play();
    _player->stop();
    QCOMPARE(_player->currentIndex(), 1);
    QVERIFY(!_player->isPlaying());
    QTest::qWait(600);
    QCOMPARE(_player->itemsFinished(), 0); // stopped: nothing played on
    _player->release();
    _player->play();
    _player->append(tone("tone-a.mp3"));
    QVERIFY(_player->isReleased());
    QVERIFY(!_player->isPlaying());
    QCOMPARE(_player->count(), 2);
}

// A cue is prepared when the player is made and appended when its second comes: by then it is
// resolved, and it opens without being resolved again; playlist items are resolved as they are
// set, before playback reaches them.
void TestAudioPlaylist::itemsAreResolvedBeforeTheyAreDue()
{
    QList<QUrl> asked;
    QtAudioPlaylistPlayer player([&asked](QUrl url) { return recordedResolve(&asked, std::move(url)); });
    const QUrl cue = tone("tone-b.mp3");
    player.prepare({cue});
    QTRY_COMPARE(asked, QList<QUrl>{cue});
    player.setPlaylist({tone("tone-a.mp3")}, false);
    QTRY_COMPARE(asked, (QList<QUrl>{cue, tone("tone-a.mp3")})); // not loaded, yet resolved
    player.append(cue);
    player.seekToItem(1);
    player.play();
    QTRY_COMPARE(player.loadedIndex(), 1);
    QTest::qWait(100);
    QCOMPARE(asked.count(cue), 1);
    QCOMPARE(asked.count(tone("tone-a.mp3")), 1);
}

// The backend opens a file inside setSource(), on the UI thread: a cue is opened as soon as it is
// resolved, so that when its second comes, appending it and seeking to it opens nothing.
void TestAudioPlaylist::cuesAreOpenedBeforeTheyAreDue()
{
    const QUrl cue = tone("tone-b.mp3");
    _player->prepare({cue});
    _player->setPlaylist({tone("tone-a.mp3")}, false);
    QTRY_COMPARE(_player->filesOpened(), 2); // both, before either is due
    _player->play();
    QTRY_COMPARE(_player->loadedIndex(), 0);
    if (kHasDevice)
        QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    _player->append(cue);
    _player->seekToItem(1);
    _player->play();
    QCOMPARE(_player->loadedIndex(), 1); // at once, in the cue's own turn of the event loop
    QCOMPARE(_player->filesOpened(), 2);
    if (!kHasDevice)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    QCOMPARE(_player->itemsFinished(), 2);
}

// Files stay open in the player after they played (up to a few; then the longest unused one
// makes way): every item still plays whole from its start, a file heard before included.
void TestAudioPlaylist::everyItemPlaysFromItsStart_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a file again after another") << QStringList{"a", "b", "a"};
    QTest::newRow("the same file twice in a row") << QStringList{"a", "a"};
    QTest::newRow("more files than the player keeps open") << QStringList{"1", "2", "3", "4", "5", "6", "1"};
}

void TestAudioPlaylist::everyItemPlaysFromItsStart()
{
    if (!kHasDevice)
        QSKIP("playback does not advance without a device");
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QList<AudioItem> items;
    for (const QString& name : files) {
        const QString path = dir.filePath(name + ".mp3");
        if (!QFile::exists(path))
            QVERIFY(QFile::copy(tone(name == "b" ? "tone-b.mp3" : "tone-a.mp3").toLocalFile(), path));
        items << AudioItem{QUrl::fromLocalFile(path), {}};
    }
    QSignalSpy failed(_player.get(), &AudioPlaylistPlayer::itemFailed);
    _player->setPlaylist(items, false);
    _player->play();
    QTRY_VERIFY_WITH_TIMEOUT(_player->atEnd(), kPlaybackTimeoutMs);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(_player->itemsFinished(), files.size());
}

int main(int argc, char** argv)
{
    zafi::test::PulseNullSink sink;
    if (kHasDevice && !sink.start()) {
        std::fprintf(stderr, "no PulseAudio null sink: %s\n", qPrintable(sink.error()));
        return 1;
    }
    QGuiApplication app(argc, argv);
    TestAudioPlaylist test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_audio_playlist.moc"
