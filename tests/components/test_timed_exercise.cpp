// The timed exercise engine on a fake clock with fake video and audio players: the cue timings
// of both forms (one table), the start order of each form, the count-down display, the
// controls, failures and disposal.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "fake_audio_player.h"
#include "fake_video_player.h"
#include "tests/support/fake_clock.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_controller.h"
#include "zafi_components/src/common_widgets/audio_settings/prescription_audio_settings_controller.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_state/src/container.h"

#include <QCoroSignal>

// Drives a TimedExercise in two setups, prescription and workout, through scripted taps and clock
// steps, and checks what it asked of its players and showed to the system. Rig swaps the clock,
// players, session, screen wake and media controls for fakes through container overrides, so time
// moves only when a test calls advance() and the video is ready only when a test says so.
// Rig::make() creates and begins the engine; most tests then call videoReady(), act, and compare
// logs. Audio calls and the end action share one log stamped with fake milliseconds, which makes
// order and timing a single string comparison. Starting still runs through the Qt event loop,
// hence the QTRY waits.
Q_DECLARE_METATYPE(zafi::MediaCommand)

using namespace std::chrono_literals;
using namespace zafi;
using zafi::test::FakeAudioPlayer;
using zafi::test::FakeClock;
using zafi::test::FakeVideoPlayer;

namespace {

const QUrl kName(QStringLiteral("http://media.test/name.mp3"));
const QUrl kTips(QStringLiteral("http://media.test/tips.mp3"));
const QUrl kVideo(QStringLiteral("http://media.test/video.mp4"));
const QUrl kPicture(QStringLiteral("http://media.test/picture.png"));

// Does nothing with the screen; the tests read the wanted state from the inherited
// keepsScreenOn().
class HeldWake : public ScreenWake {
protected:
    void apply(bool) override { }
};

// The system's media controls, as the engine shows itself there; send() is a press.
class ShownControls : public MediaControls {
public:
    // Hands the press to the inherited command(), the way a system control would reach the engine.
    void send(MediaCommand c) { command(c); }

protected:
    // Nothing to draw: the tests read the last published state from the inherited shown(), which
    // is empty after a withdrawal.
    void show(const NowPlaying&) override { }
    void withdraw() override { }
};

// An audio session that answers when the test says so.
class SlowSession : public QObject, public AudioSession {
    Q_OBJECT
public:
    // Suspends until answer() is emitted, so a test can look at the engine while the session is
    // still being set up. With refuse set, the exception comes out in whoever awaits the task.
    QCoro::Task<void> configureForSpokenAudio() override
    {
        // Counted before the suspension, so a test can wait for asked to become 1. An answer()
        // emitted before this coroutine listens would be lost and the engine would wait for ever.
        ++asked;
        co_await qCoro(this, &SlowSession::answer);
        // Read after the answer, so refuse may be set at any time before answer() is emitted.
        if (refuse) {
            const std::runtime_error refused("refused");
            throw refused;
        }
    }
    int asked = 0;
    bool refuse = false;
signals:
    void answer();
};

// One engine and everything it talks to, on a fake clock that starts at 0 ms.
struct Rig {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Initialised from clock, so it must stay declared after it.
    Clock::Time origin = clock->now();
    std::shared_ptr<zafi::test::FakeVideoPlayerFactory> videos = std::make_shared<zafi::test::FakeVideoPlayerFactory>();
    std::shared_ptr<zafi::test::FakeAudioPlayerFactory> audios = std::make_shared<zafi::test::FakeAudioPlayerFactory>();
    std::shared_ptr<AppLifecycle> lifecycle = std::make_shared<AppLifecycle>();
    std::shared_ptr<HeldWake> wake = std::make_shared<HeldWake>();
    std::shared_ptr<ShownControls> controls = std::make_shared<ShownControls>();
    std::shared_ptr<AudioSession> session;
    std::unique_ptr<state::Container> container;
    // Declared after the container it was built with, so it is destroyed first.
    std::unique_ptr<TimedExercise> engine;
    QStringList ends; // "end@MS"

    // The default session lets a test ignore session set-up; pass a SlowSession to control it. The
    // callbacks set here capture this, so a Rig must stay where it was constructed.
    explicit Rig(std::shared_ptr<AudioSession> audioSession = std::make_shared<DesktopAudioSession>())
        : session(std::move(audioSession))
    {
        // Initialisation stays pending until the test calls finishInitialization() or
        // failInitialization().
        videos->init = FakeVideoPlayer::Init::byHand;
        // Gives the player short names for the known URLs and a time stamp for its calls, so that
        // appending the half-way sound at 14 s is logged as "+half@14000".
        audios->prepare = [this](FakeAudioPlayer& p) {
            p.names = {{kName, "name"},
                       {kTips, "tips"},
                       {TimedExercise::kHalfWaySound, "half"},
                       {TimedExercise::kCountdownSound, "count"}};
            p.stamp = [this](const QString& call) { return QStringLiteral("%1@%2").arg(call).arg(at()); };
        };
        // Each fake is passed as a pointer to its interface, while Rig keeps the concrete pointer
        // to steer it and read its log.
        container = std::make_unique<state::Container>(std::vector<state::Override>{
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
            videoPlayerFactoryProvider.overrideWithValue(std::shared_ptr<VideoPlayerFactory>(videos)),
            audioPlayerFactoryProvider.overrideWithValue(std::shared_ptr<AudioPlayerFactory>(audios)),
            audioSessionProvider.overrideWithValue(session),
            appLifecycleProvider.overrideWithValue(lifecycle),
            screenWakeProvider.overrideWithValue(std::shared_ptr<ScreenWake>(wake)),
            mediaControlsProvider.overrideWithValue(std::shared_ptr<MediaControls>(controls)),
        });
    }
    // Fake time since the Rig was made, in whole milliseconds; the number after each "@" in the
    // logs.
    qint64 at() const { return std::chrono::duration_cast<std::chrono::milliseconds>(clock->now() - origin).count(); }
    // Replaces any earlier engine and returns the new one, already begun but still waiting for its
    // video. Without a navigator no dialog can open, so such tests call soundSettingsClosed()
    // themselves.
    TimedExercise& make(const TimedExerciseSetup& setup, int length, Navigator* navigator = nullptr)
    {
        engine = std::make_unique<TimedExercise>(
            setup,
            TimedExerciseContent{kVideo, kName, kTips, length, {"Knees soft", "Breathe"}, "Chin Tucks", "Prescription", kPicture},
            *container, navigator);
        // Set before begin(), so no end can be missed. It writes to two places: ends is for
        // counting, the audio log shows the end in order with the sounds around it.
        engine->setEndAction([this] {
            ends << QStringLiteral("end@%1").arg(at());
            audio().calls << ends.last(); // in the audio log, where it happened
        });
        engine->begin();
        return *engine;
    }
    FakeVideoPlayer& video() { return videos->last(); }
    // Needs a player to have been made already; the list must not be empty.
    FakeAudioPlayer& audio() { return *audios->made.last(); }
    // The video is ready: playback starts (the start runs through the event loop).
    void videoReady()
    {
        video().finishInitialization();
        // A failed wait returns from this helper only: the test is marked as failed, but its
        // remaining lines still run. Leaving Preparing also ends the wait, for an engine that got
        // past it without running.
        QTRY_VERIFY(engine->running() || engine->phase() != TimedExercise::Preparing);
    }
    // Flips one flag in the settings that the engine's own setup names, so prescription and
    // workout rows each change what their engine reads. Call it after make().
    void toggle(bool AudioSettings::*field) { toggleAudioSetting(*container, engine->setup().audioSettings, field); }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to get its rows. Each test builds its own Rig, so nothing carries over between rows.
class TestTimedExercise : public QObject {
    Q_OBJECT
private slots:
    void cues_data();
    void cues();
    void startOrder_data();
    void startOrder();
    void countDownDisplay_data();
    void countDownDisplay();
    void aVideoThatFailsStartsNothingByItself_data();
    void aVideoThatFailsStartsNothingByItself();
    void anEngineMadeInTheBackgroundStaysSilent_data();
    void anEngineMadeInTheBackgroundStaysSilent();
    void audioSessionFailureStillPlays();
    void backActionOnlyWhenGiven();
    void infoTogglesTheInstructionsAndTheCountDownOnly();
    void soundButtonOpensTheDialogAndClosingReplays();
    void screenStaysOnWhilePlaying();
    void mediaControlsFollowTheCountDown_data();
    void mediaControlsFollowTheCountDown();
    void mediaCommandsPressTheButtons_data();
    void mediaCommandsPressTheButtons();
    void disposalReleasesEverything();
};

// Each script starts with the video ready (playback started, audio prepared) at 0 ms; the log is
// what the audio player was asked after that first play request, and the end action runs.
void TestTimedExercise::cues_data()
{
    QTest::addColumn<bool>("workout");
    QTest::addColumn<int>("length");
    // Steps separated by spaces: "+N" advances the clock by N ms, every other word is a tap or a
    // change that cues() looks up.
    QTest::addColumn<QString>("script");
    // Audio calls separated by spaces. "+x" appends a sound and "seekN" jumps to playlist index N,
    // counted from 0. With name at 0 and tips at 1, the first cue lands at 2 and the next at 3.
    QTest::addColumn<QString>("log");
    // Whether the video was paused at any moment of the script, not whether it is paused at the
    // end.
    QTest::addColumn<bool>("videoPaused");

    // The count-down drops to 29 at 0 ms, so second s is reached at 29 - s. Half-way is 30 / 2 =
    // 15, giving 14 s; the countdown sound is due at 3, giving 26 s; the end comes one second
    // after 0 is reached, at 30 s.
    const QString p30 = "+half@14000 seek2@14000 play@14000 +count@26000 seek3@26000 play@26000 end@30000";
    QTest::newRow("prescription 30: half-way 14 s, countdown 26 s, end 30 s") << false << 30 << "+30000" << p30 << false;
    // A workout has one second more: it shows 30 at 0 ms, so 15 is reached at 15 s, 3 at 27 s, and
    // the end at 31 s. It also stops the player before each cue, which a prescription does not.
    QTest::newRow("workout 30: half-way 15 s, countdown 27 s, end 31 s")
        << true << 30 << "+31000"
        << "stop@15000 +half@15000 seek2@15000 play@15000 stop@27000 +count@27000 seek3@27000 play@27000 end@31000" << false;
    // 31 / 2 rounds down to 15. The display starts at 30, so 15 is reached at 15 s and 3 at 27 s.
    QTest::newRow("odd length 31: the half-way second is 15")
        << false << 31 << "+31000"
        << "+half@15000 seek2@15000 play@15000 +count@27000 seek3@27000 play@27000 end@31000" << false;
    // Half of 6 is 3, the same second as the countdown sound, reached at 5 - 3 = 2 s. Both are
    // appended, and the later seek to 3 decides what is heard.
    QTest::newRow("6: both on one second, half-way first, cued to the countdown")
        << false << 6 << "+6000"
        << "+half@2000 seek2@2000 play@2000 +count@2000 seek3@2000 play@2000 end@6000" << false;
    // 7 / 2 rounds down to 3 as well, so both cues fall at 6 - 3 = 3 s.
    QTest::newRow("7: both on one second") << false << 7 << "+7000"
                                           << "+half@3000 seek2@3000 play@3000 +count@3000 seek3@3000 play@3000 end@7000"
                                           << false;
    // The first value is already 3, so the countdown sound comes first and takes index 2. Half-way
    // is 2, reached a second later, and takes index 3: indexes follow the order of appending, not
    // the kind of cue.
    QTest::newRow("prescription 4: countdown due at the very start")
        << false << 4 << "+4000"
        << "+count@0 seek2@0 play@0 +half@1000 seek3@1000 play@1000 end@4000" << false;
    // The first value is 3 here too, while half-way is 3 / 2 = 1, reached at 2 s.
    QTest::newRow("workout 3: countdown due at the very start")
        << true << 3 << "+4000"
        << "stop@0 +count@0 seek2@0 play@0 stop@2000 +half@2000 seek3@2000 play@2000 end@4000" << false;
    // The play requests still come at 14 s and 26 s, without an append or a seek.
    QTest::newRow("timing cues off: nothing appended, playback still requested") << false << 30 << "cuesOff +30000"
                                                                                 << "play@14000 play@26000 end@30000" << false;
    // The setting is read when a cue falls due: half-way at 14 s still sounds, the countdown at 26
    // s is only a play request.
    QTest::newRow("cues switched off midway take effect at the next cue")
        << false << 30 << "+20000 cuesOff +10000"
        << "+half@14000 seek2@14000 play@14000 play@26000 end@30000" << false;
    // Restarting clears the playlist, so half-way gets index 2 again rather than 3. All times move
    // by 15 s: 14 becomes 29, 26 becomes 41 and the end 45. The end at 30 s of the abandoned run
    // must not appear.
    QTest::newRow("restart after half-way: name and tips only, from the name; reset never ends")
        << false << 30 << "+15000 restart +30000"
        << "+half@14000 seek2@14000 play@14000 stop@15000 seek0@15000 clear@15000 +name@15000 +tips@15000 play@15000 "
           "+half@29000 seek2@29000 play@29000 +count@41000 seek3@41000 play@41000 end@45000"
        << false;
    // The single stop comes from entering the background; both cue times pass without a call, yet
    // the end action still runs on time.
    QTest::newRow("background stops the audio; no cue sounds there, the count-down goes on")
        << false << 30 << "+5000 background +25000"
        << "stop@5000 end@30000" << false;
    // Half-way at 14 s falls in the background between 5 s and 15 s and was never appended, so the
    // countdown sound takes index 2.
    QTest::newRow("back from the background nothing missed replays; later cues sound")
        << false << 30 << "+5000 background +10000 foreground +15000"
        << "stop@5000 +count@26000 seek2@26000 play@26000 end@30000" << false;
    // The workout's stop before a cue happens even in the background, hence stop@15000 with no
    // append after it. The countdown at 27 s then sounds from index 2.
    QTest::newRow("workout: a cue due in the background is dropped")
        << true << 30 << "+10000 background +10000 foreground +11000"
        << "stop@10000 stop@15000 stop@27000 +count@27000 seek2@27000 play@27000 end@31000" << false;
    // Paused from 5 s to 15 s, so half-way moves from 14 to 24 s, the countdown from 26 to 36 s
    // and the end from 30 to 40 s. The audio resumes without a rebuild or a seek.
    QTest::newRow("a pause shifts the cues by its length")
        << false << 30 << "+5000 play +10000 play +25000"
        << "stop@5000 play@15000 +half@24000 seek2@24000 play@24000 +count@36000 seek3@36000 play@36000 end@40000" << true;
    // The dialog is open for 3 s, which delays every cue by 3 s: 14 becomes 17, 26 becomes 29 and
    // 30 becomes 33. Unlike after a pause, the playlist is cleared and filled again.
    QTest::newRow("closing the sound dialog replays name and tips and resumes")
        << false << 30 << "+5000 sound +3000 soundClosed +25000"
        << "stop@5000 clear@8000 +name@8000 +tips@8000 play@8000 +half@17000 seek2@17000 play@17000 +count@29000 seek3@29000 "
           "play@29000 end@33000"
        << true;
    // The name is switched off while the dialog is open, so the rebuilt playlist holds the tips
    // alone.
    QTest::newRow("settings changed in the dialog rebuild the playlist") << false << 30 << "+5000 sound nameOff soundClosed"
                                                                         << "stop@5000 clear@5000 +tips@5000 play@5000" << true;
    // Playback is requested again with no time left, and the zero-length advance is enough to run
    // the end action a second time.
    QTest::newRow("play in the ended state ends again at once")
        << false << 6 << "+6000 play +0"
        << "+half@2000 seek2@2000 play@2000 +count@2000 seek3@2000 play@2000 end@6000 play@6000 end@6000" << false;
    // The later 30 s prove that the count-down was stopped: its own end would add a second entry.
    QTest::newRow("next: stop, then the end action") << false << 30 << "+5000 next +30000"
                                                     << "stop@5000 end@5000" << true;
    // Ten seconds of instructions delay the cues by 10 s, yet neither player is paused: there is
    // no stop in the log and no pause in the video calls.
    QTest::newRow("instructions pause the count-down only")
        << false << 30 << "+5000 info +10000 info +25000"
        << "+half@24000 seek2@24000 play@24000 +count@36000 seek3@36000 play@36000 end@40000" << false;
}

void TestTimedExercise::cues()
{
    QFETCH(bool, workout);
    QFETCH(int, length);
    QFETCH(QString, script);
    QFETCH(QString, log);
    QFETCH(bool, videoPaused);

    Rig rig;
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), length);
    rig.videoReady();
    rig.clock->advance(0ms); // the count-down's first value
    // What comes before the first play request is how the playlist was set up, which differs
    // between the forms and is checked by startOrder().
    const qsizetype firstPlay = rig.audio().calls.indexOf(QStringLiteral("play@0"));
    QVERIFY(firstPlay >= 0);
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step.startsWith('+'))
            rig.clock->advance(std::chrono::milliseconds(step.mid(1).toLongLong()));
        else if (step == "cuesOff")
            rig.toggle(&AudioSettings::timingCues);
        else if (step == "nameOff")
            rig.toggle(&AudioSettings::audioName);
        else if (step == "restart")
            engine.tapPrevious();
        else if (step == "play")
            engine.tapPlay();
        else if (step == "next")
            engine.tapNext();
        else if (step == "info")
            engine.tapInfo();
        else if (step == "sound")
            engine.tapSound();
        else if (step == "soundClosed")
            engine.soundSettingsClosed();
        else if (step == "background")
            rig.lifecycle->setPaused(true);
        else if (step == "foreground")
            rig.lifecycle->setPaused(false);
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    // The whole rest of the log is compared, so an extra or repeated call fails the row as surely
    // as a missing one.
    QCOMPARE(rig.audio().calls.mid(firstPlay + 1).join(' '), log);
    QCOMPARE(rig.video().calls.contains("pause"), videoPaused);
    QVERIFY(rig.video().isLooping());
}

void TestTimedExercise::startOrder_data()
{
    QTest::addColumn<bool>("workout");
    QTest::addColumn<bool>("runningBeforeAudio"); // the count-down runs while the session is still set up
    QTest::addColumn<QString>("log"); // all audio calls once the session answered
    // "set[]p" is an empty playlist set with preloading. The count-down does not wait for the
    // audio here, so the name and tips are added once the session has answered.
    QTest::newRow("prescription: plays at once, empty playlist preloaded, then filled")
        << false << true << "set[]p@0 clear@0 +name@0 +tips@0 play@0";
    // The workout sets its filled playlist in one call and starts running only after the session
    // has answered.
    QTest::newRow("workout: filled, set without preloading, then plays") << true << false << "set[name,tips]@0 play@0";
}

void TestTimedExercise::startOrder()
{
    QFETCH(bool, workout);
    QFETCH(bool, runningBeforeAudio);
    QFETCH(QString, log);
    auto session = std::make_shared<SlowSession>();
    Rig rig(session);
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), 30);
    QCOMPARE(engine.phase(), TimedExercise::Preparing);
    QVERIFY(!engine.running());
    rig.video().finishInitialization();
    // Wait for the request first, so that the answer finds someone listening.
    QTRY_COMPARE(session->asked, 1);
    QCOMPARE(engine.running(), runningBeforeAudio);
    emit session->answer();
    QTRY_VERIFY(engine.running());
    // A prescription was running before the answer, so running() says nothing about its playlist;
    // wait for the tips instead.
    QTRY_VERIFY(rig.audio().calls.join(" ").contains("tips"));
    QStringList calls = rig.audio().calls;
    calls.removeAll("play@0"); // a prescription asks for playback before the playlist is there
    // The play request was taken out wherever it stood and is put back at the end, so its place
    // among the other calls is left open.
    QCOMPARE((calls << "play@0").join(' '), log);
    // Looping is set before initialising, and the video is started just once.
    QCOMPARE(rig.video().calls, QStringList({"setLooping(true)", "initialize", "play"}));
}

void TestTimedExercise::countDownDisplay_data()
{
    QTest::addColumn<bool>("workout");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The full length stands while the video gets ready; the first tick comes at the very start,
    // so the first running second already shows 0:29.
    QTest::newRow("prescription 30") << false << 30 << "0:30"
                                     << "0:29";
    QTest::newRow("workout 30 (one second more)") << true << 30 << "0:31"
                                                  << "0:30";
    QTest::newRow("prescription 75") << false << 75 << "1:15"
                                     << "1:14";
    // Minutes carry no leading zero, while seconds are padded to two digits, as in 0:30.
    QTest::newRow("prescription 600") << false << 600 << "10:00"
                                      << "9:59";
}

void TestTimedExercise::countDownDisplay()
{
    QFETCH(bool, workout);
    QFETCH(int, length);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Rig rig;
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), length);
    QCOMPARE(engine.countDownText(), before);
    rig.videoReady();
    rig.clock->advance(1ms);
    QCOMPARE(engine.countDownText(), after);
    QCOMPARE(engine.phase(), TimedExercise::Playing);
}

void TestTimedExercise::aVideoThatFailsStartsNothingByItself_data()
{
    QTest::addColumn<bool>("workout");
    // A prescription goes to 0:29 at the tap and to 0:28 a second later; a workout goes from 0:31
    // to 0:30 and then 0:29.
    QTest::addColumn<QString>("countDown"); // 1 s after the play tap
    QTest::addColumn<QString>("log"); // the audio after the play tap
    QTest::newRow("prescription") << false << "0:28"
                                  << "set[]p@60000 clear@60000 +name@60000 +tips@60000 play@60000";
    QTest::newRow("workout") << true << "0:29"
                             << "set[name,tips]@60000 play@60000";
}

void TestTimedExercise::aVideoThatFailsStartsNothingByItself()
{
    QFETCH(bool, workout);
    QFETCH(QString, countDown);
    QFETCH(QString, log);
    Rig rig;
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), 30);
    rig.video().failInitialization();
    QTRY_VERIFY(engine.videoFailed());
    // A minute is longer than either form's whole count-down, so anything that started by itself
    // would have shown. It also explains the 60000 in the logs.
    rig.clock->advance(60s);
    QVERIFY(!engine.running());
    QCOMPARE(engine.phase(), TimedExercise::Preparing);
    QVERIFY(rig.audio().calls.isEmpty());
    // A play tap still starts the count-down and the audio: the name and the form tips.
    engine.tapPlay();
    QTRY_VERIFY(engine.running());
    // A prescription asks for playback before or after its playlist is there: compared sorted.
    const auto sorted = [](QStringList calls) {
        calls.sort();
        return calls;
    };
    // Repeated until the playlist is complete, since filling it may take further turns of the
    // event loop. The pause below relies on that.
    QTRY_COMPARE(sorted(rig.audio().calls), sorted(log.split(' ')));
    rig.clock->advance(1s);
    QCOMPARE(engine.countDownText(), countDown);
    // Pause and play again: the playlist is not built a second time.
    engine.tapPlay();
    engine.tapPlay();
    // The log has one entry more than it has spaces, so this skips the calls already checked: two
    // for the workout, five for the prescription.
    QCOMPARE(rig.audio().calls.mid(log.count(' ') + 1), QStringList({"stop@61000", "play@61000"}));
}

void TestTimedExercise::anEngineMadeInTheBackgroundStaysSilent_data()
{
    QTest::addColumn<bool>("workout");
    QTest::newRow("prescription") << false;
    QTest::newRow("workout") << true;
}

// The next exercise can open while the application is in the background (the count-downs go
// on there): it counts down, but no sound starts, neither there nor on return.
void TestTimedExercise::anEngineMadeInTheBackgroundStaysSilent()
{
    QFETCH(bool, workout);
    Rig rig;
    // Set before make(), so the engine never sees the change to the background, only the state.
    rig.lifecycle->setPaused(true);
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), 20);
    rig.videoReady();
    QTRY_VERIFY(engine.running());
    // With 20 s, a prescription has its cues at 9 s and 16 s and ends at 20 s; a workout has them
    // at 10 s and 17 s and ends at 21 s. The further 500 ms still stay short of both ends.
    rig.clock->advance(19s); // past the half-way and the countdown seconds
    rig.lifecycle->setPaused(false);
    rig.clock->advance(500ms);
    const QString calls = rig.audio().calls.join(' ');
    // Setting up the playlist is allowed; only play requests and cue sounds are ruled out.
    QVERIFY2(!calls.contains("play") && !calls.contains("half") && !calls.contains("count"), qPrintable(calls));
    QVERIFY(engine.running());
    // A play tap after the return is the user's: it sounds.
    engine.tapPlay();
    // The engine was running, so the tap before this one paused it and this one plays.
    engine.tapPlay();
    QVERIFY(rig.audio().calls.last().startsWith("play@"));
}

void TestTimedExercise::audioSessionFailureStillPlays()
{
    auto session = std::make_shared<SlowSession>();
    session->refuse = true;
    Rig rig(session);
    TimedExercise& engine = rig.make(TimedExerciseSetup::workout(), 30);
    rig.video().finishInitialization();
    QTRY_COMPARE(session->asked, 1);
    emit session->answer();
    // A workout waits for the session, so this shows that a refusal counts as an answer and does
    // not hold up the start.
    QTRY_VERIFY(engine.running());
    QCOMPARE(rig.audio().itemNames(), QStringList({"name", "tips"}));
}

void TestTimedExercise::backActionOnlyWhenGiven()
{
    for (const bool workout : {false, true}) {
        Rig rig;
        TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), 30);
        rig.videoReady();
        QVERIFY(!engine.canGoBack());
        engine.doubleTapPrevious(); // nothing to go back to: nothing happens
        QVERIFY(engine.running());
        int backs = 0;
        // Starts as true so that the false expected of a workout can only come from inside the
        // back action.
        bool runningAtBack = true;
        engine.setBackAction([&] {
            ++backs;
            runningAtBack = engine.running();
        });
        QVERIFY(engine.canGoBack());
        engine.doubleTapPrevious();
        QCOMPARE(backs, 1);
        // The workout stops first; the prescription leaves that to the page replacement.
        QCOMPARE(runningAtBack, !workout);
    }
}

void TestTimedExercise::infoTogglesTheInstructionsAndTheCountDownOnly()
{
    Rig rig;
    TimedExercise& engine = rig.make(TimedExerciseSetup::prescription(), 30);
    rig.videoReady();
    // Taken after the start; the comparison at the end shows that neither the instructions nor the
    // sound button pressed over them touched the audio.
    const QStringList audioBefore = rig.audio().calls;
    engine.tapInfo();
    QVERIFY(engine.showCues());
    QVERIFY(!engine.running());
    QCOMPARE(engine.phase(), TimedExercise::InstructionsShown);
    QCOMPARE(engine.instructions(), QStringList({"Knees soft", "Breathe"}));
    engine.tapSound(); // with the instructions shown the sound button does not pause again
    engine.soundSettingsClosed(); // ... nor resume
    QVERIFY(!engine.running());
    engine.tapInfo();
    QVERIFY(!engine.showCues());
    QVERIFY(engine.running());
    QCOMPARE(rig.audio().calls, audioBefore);
    QCOMPARE(rig.video().calls.count("pause"), 0);
}

void TestTimedExercise::soundButtonOpensTheDialogAndClosingReplays()
{
    Rig rig;
    Navigator navigator(nullptr);
    navigator.push(DirectoryPage::route());
    TimedExercise& engine = rig.make(TimedExerciseSetup::workout(), 30, &navigator);
    rig.videoReady();
    engine.tapSound();
    QVERIFY(!engine.running());
    QCOMPARE(navigator.top()->name, QStringLiteral("audio-settings"));
    QCOMPARE(navigator.top()->arguments.value("kind").toInt(), int(AudioSettingsKind::Workouts));
    QVERIFY(navigator.top()->isDialog);
    rig.toggle(&AudioSettings::formTips);
    // The test does not call the engine here: that it runs again shows that it listens for the
    // dialog's result. The value false stands for leaving by the close button.
    QVERIFY(DialogResults::of(navigator).close("audio-settings", false)); // the close button
    QVERIFY(engine.running());
    // Form tips were switched off in the dialog, so the playlist rebuilt on closing holds the name
    // alone.
    QCOMPARE(rig.audio().itemNames(), QStringList({"name"}));
    DialogResults::of(navigator).close("audio-settings", "confirm"); // not open: nothing more
    QVERIFY(engine.running());
}

void TestTimedExercise::screenStaysOnWhilePlaying()
{
    Rig rig;
    TimedExercise& engine = rig.make(TimedExerciseSetup::prescription(), 2);
    QVERIFY(!rig.wake->keepsScreenOn());
    rig.videoReady();
    QVERIFY(rig.wake->keepsScreenOn());
    engine.tapPlay();
    QVERIFY(!rig.wake->keepsScreenOn());
    engine.tapPlay();
    QVERIFY(rig.wake->keepsScreenOn());
    // In the background the count-down goes on, the screen is let go; back, it is held again.
    rig.lifecycle->setPaused(true);
    QVERIFY(engine.running());
    QVERIFY(!rig.wake->keepsScreenOn());
    rig.lifecycle->setPaused(false);
    QVERIFY(rig.wake->keepsScreenOn());
    engine.tapPlay();
    rig.lifecycle->setPaused(true);
    rig.lifecycle->setPaused(false);
    QVERIFY(!rig.wake->keepsScreenOn()); // paused stays off
    engine.tapPlay();
    // The clock has stood at 0 ms so far, so all the pauses took no time and exactly the full 2 s
    // are left.
    rig.clock->advance(2s);
    QCOMPARE(rig.ends.size(), 1);
    QVERIFY(!rig.wake->keepsScreenOn());
}

// What the system's media controls show: the exercise from the start (paused while the video
// gets ready), the position in the count-down's whole seconds, withdrawn on disposal.
void TestTimedExercise::mediaControlsFollowTheCountDown_data()
{
    QTest::addColumn<bool>("workout");
    // The position is the length minus the displayed second. A prescription of 5 s shows 4, 3 and
    // 1 at these moments, giving 1, 2 and 4; a workout shows 5, 4 and 2, giving 0, 1 and 3.
    QTest::addColumn<QList<int>>("positions"); // at 0 s (started), 1 s, 3.5 s; then the end
    // The prescription's display goes from 0:05 to 0:04 at the start; the workout's shows 0:05
    // during its extra first second.
    QTest::newRow("prescription") << false << QList<int>{1, 2, 4};
    QTest::newRow("workout") << true << QList<int>{0, 1, 3};
}

void TestTimedExercise::mediaControlsFollowTheCountDown()
{
    QFETCH(bool, workout);
    QFETCH(QList<int>, positions);
    Rig rig;
    TimedExercise& engine = rig.make(workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription(), 5);
    // The length is the given 5 s for both forms: the workout's extra second is not shown to the
    // system.
    const NowPlaying start{.title = "Chin Tucks",
                           .artist = "Prescription",
                           .art = kPicture,
                           .length = 5s,
                           .position = 0s,
                           .playing = false,
                           .canPlayPause = true,
                           .canGoNext = true,
                           .canGoPrevious = false};
    QCOMPARE(rig.controls->shown(), std::optional(start));
    rig.videoReady();
    rig.clock->advance(0ms); // the count-down's first value
    // Use only while something is shown; after a withdrawal there is no value to read.
    const auto position = [&] { return int(rig.controls->shown()->position.count()); };
    QVERIFY(rig.controls->shown()->playing);
    QCOMPARE(position(), positions[0]);
    rig.clock->advance(1s);
    QCOMPARE(position(), positions[1]);
    rig.clock->advance(2500ms);
    QCOMPARE(position(), positions[2]);
    engine.tapPlay();
    QVERIFY(!rig.controls->shown()->playing);
    engine.tapPlay();
    // Paused at 3.5 s, so this reaches 6.5 s of running time, past the ends at 5 s (prescription)
    // and 6 s (workout).
    rig.clock->advance(3s);
    QCOMPARE(position(), 5);
    QCOMPARE(rig.ends.size(), 1);
    engine.dispose();
    QVERIFY(!rig.controls->shown());
}

// A media control presses what the player's own button does, only while that button could be
// pressed; Previous is the double tap's previous exercise.
void TestTimedExercise::mediaCommandsPressTheButtons_data()
{
    QTest::addColumn<MediaCommand>("command");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<bool>("withBack");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("runningAfter");
    QTest::addColumn<int>("ends");
    QTest::addColumn<int>("backs");
    QTest::newRow("play-pause pauses") << MediaCommand::PlayPause << true << false << true << false << 0 << 0;
    QTest::newRow("play-pause plays") << MediaCommand::PlayPause << false << false << true << true << 0 << 0;
    // Play and Pause are not toggles: each leaves the engine alone when it is already in the
    // wanted state, where PlayPause would change it.
    QTest::newRow("play while playing") << MediaCommand::Play << true << false << true << true << 0 << 0;
    QTest::newRow("play while paused") << MediaCommand::Play << false << false << true << true << 0 << 0;
    QTest::newRow("pause while playing") << MediaCommand::Pause << true << false << true << false << 0 << 0;
    QTest::newRow("pause while paused") << MediaCommand::Pause << false << false << true << false << 0 << 0;
    QTest::newRow("next ends the exercise") << MediaCommand::Next << true << false << true << false << 1 << 0;
    // The engine still runs afterwards, as a prescription does not stop itself before the back
    // action.
    QTest::newRow("previous goes back") << MediaCommand::Previous << true << true << true << true << 0 << 1;
    QTest::newRow("previous on the first") << MediaCommand::Previous << true << false << true << true << 0 << 0;
    // The covered rows have a back action, so being out of reach is the only thing that can stop
    // the command.
    QTest::newRow("covered play-pause") << MediaCommand::PlayPause << true << true << false << true << 0 << 0;
    QTest::newRow("covered next") << MediaCommand::Next << true << true << false << true << 0 << 0;
    QTest::newRow("covered previous") << MediaCommand::Previous << true << true << false << true << 0 << 0;
}

void TestTimedExercise::mediaCommandsPressTheButtons()
{
    QFETCH(MediaCommand, command);
    QFETCH(bool, runningBefore);
    QFETCH(bool, withBack);
    QFETCH(bool, reachable);
    QFETCH(bool, runningAfter);
    QFETCH(int, ends);
    QFETCH(int, backs);
    Rig rig;
    TimedExercise& engine = rig.make(TimedExerciseSetup::prescription(), 30);
    int backed = 0;
    if (withBack)
        engine.setBackAction([&] { ++backed; });
    rig.videoReady();
    if (!runningBefore)
        engine.tapPlay();
    // The back action was given after begin(), so this also shows that the engine publishes its
    // controls again when one is set.
    QCOMPARE(rig.controls->shown()->canGoPrevious, withBack);
    engine.setControlsReachable(reachable);
    const NowPlaying shown = *rig.controls->shown();
    QCOMPARE(shown.canPlayPause, reachable);
    QCOMPARE(shown.canGoNext, reachable);
    QCOMPARE(shown.canGoPrevious, withBack && reachable);
    // Sent even when the controls are shown as unavailable: the engine has to ignore the command
    // itself and not rely on the system to hold it back.
    rig.controls->send(command);
    QCOMPARE(engine.running(), runningAfter);
    QCOMPARE(rig.controls->shown()->playing, runningAfter);
    QCOMPARE(rig.ends.size(), ends);
    QCOMPARE(backed, backs);
}

void TestTimedExercise::disposalReleasesEverything()
{
    Rig rig;
    TimedExercise& engine = rig.make(TimedExerciseSetup::prescription(), 5);
    rig.videoReady();
    engine.dispose();
    QVERIFY(rig.video().isReleased());
    QVERIFY(rig.audio().isReleased());
    QVERIFY(!rig.wake->keepsScreenOn());
    rig.clock->advance(10s);
    engine.tapPlay();
    engine.tapNext();
    rig.lifecycle->setPaused(true);
    rig.clock->advance(10s);
    QVERIFY(rig.ends.isEmpty());
    // Still the last call after 20 s, two taps and a trip to the background, so the released
    // player was not used again.
    QCOMPARE(rig.audio().calls.last(), "release@0");

    // An engine whose screen goes while its video still initialises starts nothing afterwards.
    Rig early;
    early.make(TimedExerciseSetup::workout(), 5);
    FakeVideoPlayer* video = &early.video();
    // The player is still used after the engine is gone, so the factory's entry is held until the
    // end of the test.
    auto keep = early.videos->created.last();
    // Destroyed without a call to dispose(), in the middle of initialising, so the pending start
    // has to cope with the engine being gone.
    early.engine.reset();
    video->finishInitialization();
    // Something that must not happen cannot be waited for, so the event loop gets 20 ms in which a
    // late start would show itself.
    QTest::qWait(20);
    QVERIFY(!video->calls.contains("play"));
}

// The moc file is included below because this source file itself declares classes with Q_OBJECT.
QTEST_MAIN(TestTimedExercise)
#include "test_timed_exercise.moc"
