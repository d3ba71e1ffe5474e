// The engine's common controls (count-down, player controls, info and sound buttons) on a page
// of the real module offscreen, bound to an engine on a fake clock with fake players: taps on
// the real buttons reach the engine and what it shows follows.
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include "fake_audio_player.h"
#include "fake_video_player.h"
#include "tests/support/fake_clock.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace std::chrono_literals;
using namespace zafi;
using zafi::testing::OpenModule;

class TestTimedExerciseUi : public QObject {
    Q_OBJECT
private slots:
    void controlsDriveTheEngine();
};

void TestTimedExerciseUi::controlsDriveTheEngine()
{
    auto clock = std::make_shared<test::FakeClock>();
    auto videos = std::make_shared<test::FakeVideoPlayerFactory>();
    videos->init = test::FakeVideoPlayer::Init::byHand;
    auto audios = std::make_shared<test::FakeAudioPlayerFactory>();
    OpenModule m(QSize(390, 844), {clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
                                   videoPlayerFactoryProvider.overrideWithValue(std::shared_ptr<VideoPlayerFactory>(videos)),
                                   audioPlayerFactoryProvider.overrideWithValue(std::shared_ptr<AudioPlayerFactory>(audios))});
    QVERIFY(m.waitForText("Powered by"));
    TimedExercise engine(TimedExerciseSetup::prescription(),
                         TimedExerciseContent{QUrl("http://media.test/v.mp4"), {}, {}, 6, {"Knees soft", "Breathe out"}},
                         m.module->container(), m.module->navigator());
    int ends = 0;
    engine.setEndAction([&] { ++ends; });
    engine.begin();
    m.module->navigator()->push(Route{QStringLiteral("bench"),
                                      QStringLiteral("TimedExerciseBench"),
                                      {{"engine", QVariant::fromValue<QObject*>(&engine)}},
                                      false});
    QVERIFY(m.waitForItem("timedExerciseBench"));
    QVERIFY(m.waitForPages());

    // Before the video is ready: the preset, nothing running.
    QVERIFY(m.waitForText("0:06"));
    QVERIFY(m.inspector->texts().contains("Play"));
    videos->last().finishInitialization();
    QVERIFY(m.waitForText("Pause"));
    clock->advance(0ms);
    QVERIFY(m.waitForText("0:05"));

    // Play/pause.
    QVERIFY(m.inspector->tap("Pause"));
    QTRY_VERIFY(!engine.running());
    QVERIFY(m.waitForText("Play"));
    QVERIFY(m.inspector->tap("Play"));
    QTRY_VERIFY(engine.running());

    // The info button: the instructions in place of the controls, the count-down gone.
    QVERIFY(m.inspector->tap("Show the instructions"));
    QVERIFY(m.waitForText("Knees soft"));
    QTRY_VERIFY(!m.inspector->texts().contains("0:05"));
    QTRY_VERIFY(!m.inspector->texts().contains("Play") && !m.inspector->texts().contains("Pause"));
    QVERIFY(!engine.running());
    QVERIFY(m.inspector->tap("Show the count-down"));
    QVERIFY(m.waitForText("0:05"));
    QTRY_VERIFY(!m.inspector->texts().contains("Knees soft"));
    QTRY_VERIFY(engine.running());

    // The sound button pauses and opens the prescriptions' audio settings; confirming resumes.
    QVERIFY(m.inspector->tap("Audio settings"));
    QVERIFY(m.waitForText("CONFIRM"));
    QVERIFY(!engine.running());
    QVERIFY(m.tapSettled("CONFIRM"));
    QTRY_VERIFY(!m.module->navigator()->top()->isDialog);
    QTRY_VERIFY(engine.running());

    // Next: stops, then the end action.
    QVERIFY(m.inspector->tap("Next"));
    QTRY_COMPARE(ends, 1);
    QVERIFY(!engine.running());
    m.module->navigator()->pop();
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestTimedExerciseUi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_timed_exercise_ui.moc"
