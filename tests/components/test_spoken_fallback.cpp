// The spoken fallback of a timed exercise: the real engine and the real playlist player, whose
// recordings come from a local HTTP server through the media cache and play into a PulseAudio
// null sink, with a fake speech engine that says each text in a set time. One table of rules:
// what is said in place of a missing or failing recording, what the audio settings keep silent,
// what a pause, the background, a restart and a due cue do to a text being said, and that a text
// and a recording never sound at once.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fake_video_player.h"
#include "tests/support/fake_clock.h"
#include "tests/support/sound_test_main.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_state/src/container.h"

using namespace std::chrono_literals;
using namespace zafi;

namespace {

// Sound plays at the pace of the sound server, which a loaded machine may starve.
constexpr int kPlaybackTimeoutMs = 20000;

QByteArray bytesOf(const char* name)
{
    QFile f(qEnvironmentVariable("ZAFI_TEST_MEDIA") + QLatin1Char('/') + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Says each text in `sayMs` of real time; `log` gets "say TEXT", "said" (to its end) and "hush"
// (stopped while saying).
class FakeSpeechEngine : public QObject, public SpeechEngine {
public:
    FakeSpeechEngine(Events events, int sayMs, QStringList& log, QObject* owner)
        : QObject(owner), _events(std::move(events)), _log(log)
    {
        _timer.setSingleShot(true);
        _timer.setInterval(sayMs);
        connect(&_timer, &QTimer::timeout, this, [this] {
            _log << QStringLiteral("said");
            if (_events.finished)
                _events.finished();
        });
    }
    void say(const QString& text) override
    {
        stop();
        _log << QStringLiteral("say ") + text;
        _timer.start();
    }
    void stop() override
    {
        if (_timer.isActive())
            _log << QStringLiteral("hush");
        _timer.stop();
    }
    bool isSpeaking() const override { return _timer.isActive(); }
    void dispose() override
    {
        _timer.stop();
        deleteLater();
    }

private:
    Events _events;
    QStringList& _log;
    QTimer _timer;
};

class FakeSpeechFactory : public SpeechEngineFactory {
public:
    bool available = true;
    int sayMs = 150;
    QStringList log;
    SpeechEngine* create(SpeechEngine::Events events, QObject* owner) override
    {
        if (!available)
            return nullptr;
        return new FakeSpeechEngine(std::move(events), sayMs, log, owner);
    }
};

class HeldWake : public ScreenWake {
protected:
    void apply(bool) override { }
};

// The debug lines of the components' category while a row runs.
QStringList* debugLines = nullptr;
QtMessageHandler previousHandler = nullptr;
void collectDebug(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (debugLines && type == QtDebugMsg && context.category &&
        QLatin1String(context.category) == QLatin1String("zafi.components"))
        *debugLines << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class TestSpokenFallback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rules_data();
    void rules();

private:
    std::unique_ptr<test::TestHttpServer> _server;
};

void TestSpokenFallback::initTestCase()
{
    _server = std::make_unique<test::TestHttpServer>();
    _server->on("GET", "/name.mp3", test::TestReply::text(200, bytesOf("tone-a.mp3"), "audio/mpeg"));
    _server->on("GET", "/tips.mp3", test::TestReply::text(200, bytesOf("tone-b.mp3"), "audio/mpeg"));
    _server->on("GET", "/garbage.mp3", test::TestReply::text(200, QByteArray(4000, 'x'), "audio/mpeg"));
    _server->on("GET", "/broken.mp3", test::TestReply::text(404, "gone", "text/plain"));
    QVERIFY(!bytesOf("tone-a.mp3").isEmpty());
}

// Each row plays a prescription of 20 s (half-way at 10 s) named "Deep squat" whose instructions
// are "Knees soft" and "Breathe out.". The name and tips columns give their recordings: "name" and
// "tips" play, "broken" is a 404, "garbage" is not audio, "" is none. Steps, in order:
//   wait:MS     let real time pass
//   end         until the playlist is at its end and nothing is said
//   playing     until a recording sounds
//   pause       the play/pause button (playing: pauses; paused: plays)
//   background  the application goes to the background (and stays there)
//   restart     the previous button
//   half        the count-down reaches its half-way second
// The log: the speech engine's "say TEXT", "said", "hush", and "play ITEM" whenever a recording
// starts to sound (name, tips, half); "OVERLAP" when a recording sounds while a text is said.
void TestSpokenFallback::rules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QStringList>("settingsOff");
    QTest::addColumn<bool>("engine");
    QTest::addColumn<int>("sayMs");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("log");

    const QStringList none;
    const QStringList end{"end"};
    const QString sayName = "say Deep squat";
    const QString sayTips = "say Knees soft. Breathe out.";

    QTest::newRow("recordings play, nothing is said")
        << "name"
        << "tips" << none << true << 150 << end << QStringList{"play name", "play tips"};
    QTest::newRow("missing name url: the name is said, then the tips play")
        << ""
        << "tips" << none << true << 150 << end << QStringList{sayName, "said", "play tips"};
    QTest::newRow("name fails to download: said in its place")
        << "broken"
        << "tips" << none << true << 150 << end << QStringList{sayName, "said", "play tips"};
    QTest::newRow("name is not audio: said in its place")
        << "garbage"
        << "tips" << none << true << 150 << end << QStringList{sayName, "said", "play tips"};
    QTest::newRow("missing tips: said once the name has played")
        << "name"
        << "" << none << true << 150 << end << QStringList{"play name", sayTips, "said"};
    QTest::newRow("both missing: one text after the other")
        << ""
        << "broken" << none << true << 150 << end << QStringList{sayName, "said", sayTips, "said"};
    QTest::newRow("name off: its text is not said either")
        << ""
        << "" << QStringList{"audioName"} << true << 150 << end << QStringList{sayTips, "said"};
    QTest::newRow("tips off: their text is not said either")
        << ""
        << "" << QStringList{"formTips"} << true << 150 << end << QStringList{sayName, "said"};
    QTest::newRow("all spoken items off: silence")
        << ""
        << "" << QStringList{"audioName", "formTips"} << true << 150 << QStringList{"end", "wait:300"} << none;
    QTest::newRow("pause silences the text, play says it again from its start")
        << ""
        << "tips" << none << true << 800 << QStringList{"wait:100", "pause", "wait:300", "pause", "end"}
        << QStringList{sayName, "hush", sayName, "said", "play tips"};
    QTest::newRow("background silences the text, nothing follows")
        << ""
        << "tips" << none << true << 800 << QStringList{"wait:100", "background", "wait:1200"} << QStringList{sayName, "hush"};
    QTest::newRow("restart says the name again from its start")
        << ""
        << "tips" << none << true << 800 << QStringList{"wait:100", "restart", "end"}
        << QStringList{sayName, "hush", sayName, "said", "play tips"};
    QTest::newRow("a cue due while a text is said cuts it, then sounds")
        << ""
        << "tips" << none << true << 3000 << QStringList{"wait:100", "half", "end"} << QStringList{sayName, "hush", "play half"};
    QTest::newRow("a recording playing when the cue is due: no text starts over it")
        << "name"
        << "" << none << true << 150 << QStringList{"playing", "half", "end"} << QStringList{"play name", "play half"};
    QTest::newRow("no speech engine: silence where a text was due, the recordings play")
        << ""
        << "tips" << none << false << 150 << QStringList{"end", "debug"} << QStringList{"play tips", "debug: no speech engine"};
}

void TestSpokenFallback::rules()
{
    QFETCH(QString, name);
    QFETCH(QString, tips);
    QFETCH(QStringList, settingsOff);
    QFETCH(bool, engine);
    QFETCH(int, sayMs);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);

    QTemporaryDir cacheDir;
    auto speech = std::make_shared<FakeSpeechFactory>();
    speech->available = engine;
    speech->sayMs = sayMs;
    auto clock = std::make_shared<test::FakeClock>();
    auto videos = std::make_shared<test::FakeVideoPlayerFactory>();
    videos->init = test::FakeVideoPlayer::Init::byHand;
    auto lifecycle = std::make_shared<AppLifecycle>();
    state::Container container(std::vector<state::Override>{
        mediaCacheProvider.overrideWithValue(std::make_shared<MediaCache>(cacheDir.path())),
        speechEngineFactoryProvider.overrideWithValue(std::shared_ptr<SpeechEngineFactory>(speech)),
        clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        videoPlayerFactoryProvider.overrideWithValue(std::shared_ptr<VideoPlayerFactory>(videos)),
        appLifecycleProvider.overrideWithValue(lifecycle),
        screenWakeProvider.overrideWithValue(std::shared_ptr<ScreenWake>(std::make_shared<HeldWake>())),
    });
    for (const QString& field : settingsOff)
        toggleAudioSetting(container, AudioSettingsKind::Prescriptions,
                           field == "audioName" ? &AudioSettings::audioName : &AudioSettings::formTips);

    const auto url = [this](const QString& file) {
        return file.isEmpty() ? QUrl() : QUrl(_server->baseUrl() + "/" + file + ".mp3");
    };
    TimedExercise exercise(TimedExerciseSetup::prescription(),
                           TimedExerciseContent{.video = QUrl("http://media.test/video.mp4"),
                                                .nameAudio = url(name),
                                                .formTipsAudio = url(tips),
                                                .lengthSeconds = 20,
                                                .instructions = {"Knees soft", "Breathe out."},
                                                .title = "Deep squat"},
                           container);
    auto* player = qobject_cast<QtAudioPlaylistPlayer*>(exercise.audioPlayer().get());
    QVERIFY(player);
    QVERIFY2(player->hasAudioOutput(), "the null sink is the output");
    QStringList& events = speech->log;

    // What sounds, looked at every 2 ms: a recording that starts, and any overlap.
    const QHash<QString, QString> itemNames{
        {url("name").toString(), "name"}, {url("tips").toString(), "tips"}, {TimedExercise::kHalfWaySound.toString(), "half"}};
    int sounding = -1; // the item whose recording sounds
    bool overlapped = false;
    QTimer watch;
    watch.setInterval(2);
    connect(&watch, &QTimer::timeout, [&] {
        const bool playing = player->recordingPlaying();
        const int now = playing ? player->loadedIndex() : -1;
        if (now >= 0 && now != sounding) {
            const QString recording = player->items().value(now).recording.toString();
            events << QStringLiteral("play ") + itemNames.value(recording, recording);
        }
        sounding = now;
        if (playing && player->speaking() && !overlapped) {
            overlapped = true;
            events << QStringLiteral("OVERLAP");
        }
    });
    watch.start();

    QStringList debug;
    debugLines = &debug;
    QLoggingCategory::setFilterRules(QStringLiteral("zafi.components.debug=true"));
    previousHandler = qInstallMessageHandler(collectDebug);
    const auto restoreLogging = qScopeGuard([] {
        qInstallMessageHandler(previousHandler);
        debugLines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    });

    exercise.begin();
    videos->last().finishInitialization();
    QTRY_VERIFY(exercise.running());
    for (const QString& step : steps) {
        if (step.startsWith("wait:")) {
            QTest::qWait(step.mid(5).toInt());
        } else if (step == "end") {
            QTRY_VERIFY_WITH_TIMEOUT(player->atEnd() && !player->speaking(), kPlaybackTimeoutMs);
            QTest::qWait(50); // the watch's last look
        } else if (step == "playing") {
            QTRY_VERIFY_WITH_TIMEOUT(player->recordingPlaying(), kPlaybackTimeoutMs);
        } else if (step == "pause") {
            exercise.tapPlay();
        } else if (step == "background") {
            lifecycle->setPaused(true);
        } else if (step == "restart") {
            exercise.tapPrevious();
        } else if (step == "half") {
            clock->advance(9500ms);
            QCOMPARE(exercise.seconds(), 10);
            QCOMPARE(player->items().last().recording, TimedExercise::kHalfWaySound);
        } else if (step == "debug") {
            if (debug.join('\n').contains("no speech engine"))
                events << "debug: no speech engine";
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    watch.stop();
    QCOMPARE(events, log);
}

int main(int argc, char** argv)
{
    return zafi::test::runWithNullSink<TestSpokenFallback>(argc, argv);
}

#include "test_spoken_fallback.moc"
