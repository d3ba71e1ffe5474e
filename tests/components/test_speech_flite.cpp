// The spoken fallback with the real speech engine: Qt TextToSpeech's Flite plugin through the
// media plugin, heard on a PulseAudio null sink (started here) whose monitor `parec` records.
// The recording is silent until the item is due and carries sound once it is.
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/sound_test_main.h"
#include "tests/support/stop_process.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/plugin_speech_engine_factory.h"
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"

#include <cmath>

using namespace zafi;

namespace {

constexpr int kRate = 16000; // mono, 16-bit
constexpr int kPlaybackTimeoutMs = 30000;

// Root mean square of the samples in [from, to) of the recording, 0 to 32768.
double loudness(const QByteArray& pcm, qsizetype from, qsizetype to)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    from = std::clamp<qsizetype>(from, 0, pcm.size() / 2);
    to = std::clamp<qsizetype>(to, from, pcm.size() / 2);
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The loudest tenth of a second in [from, to).
double loudestTenth(const QByteArray& pcm, qsizetype from, qsizetype to)
{
    double most = 0;
    for (qsizetype at = from; at + kRate / 10 <= to; at += kRate / 20)
        most = std::max(most, loudness(pcm, at, at + kRate / 10));
    return most;
}

} // namespace

class TestSpeechFlite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theTextIsHeardWhereItIsDue_data();
    void theTextIsHeardWhereItIsDue();
};

void TestSpeechFlite::initTestCase()
{
    if (QStandardPaths::findExecutable("parec").isEmpty())
        QSKIP("parec (pulseaudio-utils) is not installed: nothing can record the sink");
}

void TestSpeechFlite::theTextIsHeardWhereItIsDue_data()
{
    QTest::addColumn<QString>("locale");
    // Flite's voices are American English: British English has a voice of its language, German
    // gets the default voice.
    QTest::newRow("a voice of the language") << "en_GB";
    QTest::newRow("a language without a voice") << "de_DE";
}

void TestSpeechFlite::theTextIsHeardWhereItIsDue()
{
    QFETCH(QString, locale);
    QProcess recorder;
    recorder.start("parec",
                   {"-d", "null.monitor", "--raw", "--format=s16le", "--rate=16000", "--channels=1", "--latency-msec=20"});
    QVERIFY2(recorder.waitForStarted(5000), qPrintable(recorder.errorString()));
    QByteArray pcm;
    connect(&recorder, &QProcess::readyReadStandardOutput, [&] { pcm += recorder.readAllStandardOutput(); });
    QTRY_VERIFY_WITH_TIMEOUT(pcm.size() >= kRate, 10000); // half a second recorded: the recorder runs

    QTemporaryDir cacheDir;
    auto speech = std::make_shared<PluginSpeechEngineFactory>();
    speech->setLocale(QLocale(locale));
    QtAudioPlaylistPlayer player(mediaCacheAudioResolver(std::make_shared<MediaCache>(cacheDir.path())), speech);
    QVERIFY(player.hasAudioOutput());
    QSignalSpy failed(&player, &AudioPlaylistPlayer::itemFailed);
    player.setPlaylist({AudioItem{QUrl(), "Deep squat. Knees soft. Breathe out."}}, true);
    QTest::qWait(300);
    const qsizetype due = pcm.size() / 2; // the sample where the text is due
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.atEnd(), kPlaybackTimeoutMs);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(player.itemsFinished(), 1);
    QTest::qWait(300); // the sink's last buffers
    pcm += recorder.readAllStandardOutput();
    test::stopProcess(recorder);

    const qsizetype end = pcm.size() / 2;
    const double before = loudestTenth(pcm, 0, due);
    const double after = loudestTenth(pcm, due, end);
    qInfo("loudest tenth of a second before the text was due: %.0f, after: %.0f (of %.1f s recorded)", before, after,
          double(end) / kRate);
    QVERIFY2(before < 50, "the sink is silent before the text is due");
    QVERIFY2(after > 500, "the text is heard once it is due");
}

int main(int argc, char** argv)
{
    return zafi::test::runWithNullSink<TestSpeechFlite>(argc, argv);
}

#include "test_speech_flite.moc"
