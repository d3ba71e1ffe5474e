// The prescription player's and preview's models on a fake clock, a fake video and a fake audio
// player: what the end of the count-down, Next and a double tap on Previous do through the
// player's timed exercise engine, when nothing may start, and what the player says.
#include "test_prescription_player.h"

#include <QJSEngine>
#include <QTest>

#include "tests/components/fake_audio_player.h"
#include "tests/components/fake_video_player.h"
#include "tests/support/fake_clock.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"
#include "zafi_components/src/features/prescription/presentation/prescription_content_model.h"
#include "zafi_components/src/features/prescription/presentation/prescription_preview_model.h"
#include "zafi_components/src/features/prescriptions/application/prescriptions_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace zafi;
using namespace std::chrono_literals;

namespace {

const QList<qint64> kIds{10, 11, 20}; // by running position

const QString kName = QStringLiteral("http://media.test/name.mp3");
const QString kTips = QStringLiteral("http://media.test/tips.mp3");

PrescribedExercise exercise(qint64 id, qint64 seconds = 4)
{
    return PrescribedExercise{.id = id,
                              .name = QStringLiteral("Exercise %1").arg(id),
                              .recommendedDuration = seconds,
                              .exerciseAudioCue = kTips,
                              .exerciseAudioName = kName,
                              .exerciseCues = {{.label = "Knees soft"}}};
}

// Three exercises over two segments (positions 0 1 | 2), the list page below the player.
struct Fixture {
    std::shared_ptr<test::FakeClock> clock = std::make_shared<test::FakeClock>();
    std::shared_ptr<test::FakeVideoPlayerFactory> videos = std::make_shared<test::FakeVideoPlayerFactory>();
    std::shared_ptr<test::FakeAudioPlayerFactory> audios = std::make_shared<test::FakeAudioPlayerFactory>();
    state::Container c{
        {clockProvider.overrideWithValue(clock),
         audioPlayerFactoryProvider.overrideWithValue(std::shared_ptr<AudioPlayerFactory>(audios)),
         videoPlayerFactoryProvider.overrideWithValue(std::shared_ptr<VideoPlayerFactory>(videos)),
         prescriptionsProvider.overrideWithValue(QList<BodySegmentExercise>{
             {.bodySegmentId = 1, .status = "RED", .label = "Neck", .prescribedExercises = {exercise(10), exercise(11)}},
             {.bodySegmentId = 2, .status = "RED", .label = "Hips", .prescribedExercises = {exercise(20)}}})}};
    Navigator nav{nullptr};
    ModuleContext context{c, nav};
    state::Subscription list = c.listen(prescriptionsProvider, [] {});
    QJSEngine js;

    Fixture()
    {
        nav.push(PrescriptionsPage::route());
        audios->prepare = [](test::FakeAudioPlayer& p) {
            p.names = {{QUrl(kName), "name"},
                       {QUrl(kTips), "tips"},
                       {TimedExercise::kHalfWaySound, "half"},
                       {TimedExercise::kCountdownSound, "count"}};
        };
    }

    // A player on `id` at `index` (none: placed without a position), as its page would open it.
    std::unique_ptr<PrescriptionContentModel> player(qint64 id, std::optional<int> index, QJSValue customAction = QJSValue(),
                                                     qint64 seconds = 4)
    {
        if (index)
            nav.push(PrescriptionPage::route(int(id), *index));
        auto model = std::make_unique<PrescriptionContentModel>();
        model->setProperty("prescribedExercise", QVariant::fromValue(PrescribedExerciseValue{exercise(id, seconds)}));
        model->setProperty("index", index.value_or(-1));
        model->setCustomAction(customAction);
        model->attachTo(context);
        QTest::qWait(0); // the video's initialisation completes
        clock->advance(0ms);
        return model;
    }
    QVariantMap top() { return nav.top() ? nav.top()->arguments : QVariantMap(); }
    test::FakeAudioPlayer& audio() { return *audios->made.last(); }
};

} // namespace

void TestPrescriptionPlayer::endAction_data()
{
    QTest::addColumn<std::optional<int>>("index");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("bySkip");
    QTest::addColumn<int>("previewIndex"); // -1: no preview
    QTest::addColumn<int>("customCalls");
    QTest::newRow("count-down ends: the next one") << std::optional(0) << false << false << 1 << 0;
    QTest::newRow("Next: the next one") << std::optional(1) << false << true << 2 << 0;
    QTest::newRow("last: wraps to the first") << std::optional(2) << false << false << 0 << 0;
    QTest::newRow("custom action instead of the preview") << std::optional(1) << true << false << -1 << 1;
    QTest::newRow("custom action on Next") << std::optional<int>() << true << true << -1 << 1;
    QTest::newRow("no position, no action: nothing") << std::optional<int>() << false << false << -1 << 0;
}

void TestPrescriptionPlayer::endAction()
{
    QFETCH(std::optional<int>, index);
    QFETCH(bool, custom);
    QFETCH(bool, bySkip);
    QFETCH(int, previewIndex);
    QFETCH(int, customCalls);

    Fixture f;
    f.js.globalObject().setProperty("calls", 0);
    const QJSValue action = custom ? f.js.evaluate("(function() { calls = calls + 1; })") : QJSValue();
    const qint64 id = index ? kIds.at(*index) : 11;
    auto player = f.player(id, index, action);
    QVERIFY(player->engine()->running());
    QCOMPARE(player->engine()->countDownText(), QStringLiteral("0:03"));
    if (bySkip)
        player->engine()->tapNext();
    else
        f.clock->advance(4s);
    QVERIFY(!player->engine()->running());

    QCOMPARE(f.js.globalObject().property("calls").toInt(), customCalls);
    if (previewIndex < 0) {
        QVERIFY(f.nav.topName() != QLatin1String("prescription-preview"));
    } else {
        QCOMPARE(f.nav.topName(), QStringLiteral("prescription-preview"));
        QCOMPARE(f.top().value("index").toInt(), previewIndex);
        QCOMPARE(f.top().value("prescribedExercise").value<PrescribedExerciseValue>().exercise->id, kIds.at(previewIndex));
    }
}

void TestPrescriptionPlayer::backAction_data()
{
    QTest::addColumn<std::optional<int>>("index");
    QTest::addColumn<int>("previousIndex"); // -1: no back action
    QTest::newRow("first") << std::optional(0) << -1;
    QTest::newRow("across the segment border") << std::optional(2) << 1;
    QTest::newRow("no position") << std::optional<int>() << -1;
}

void TestPrescriptionPlayer::backAction()
{
    QFETCH(std::optional<int>, index);
    QFETCH(int, previousIndex);
    Fixture f;
    const qint64 id = index ? kIds.at(*index) : 11;
    auto player = f.player(id, index);
    const int depth = f.nav.depth();
    QCOMPARE(player->engine()->canGoBack(), previousIndex >= 0);
    player->engine()->doubleTapPrevious();
    QCOMPARE(f.nav.depth(), depth); // replaced, never pushed
    if (previousIndex >= 0)
        QCOMPARE(f.top(), PrescriptionPage::route(int(kIds.at(previousIndex)), previousIndex).arguments);
    else if (index)
        QCOMPARE(f.top(), PrescriptionPage::route(int(id), *index).arguments);
}

void TestPrescriptionPlayer::restartNeverEndsAndPlayAfterTheEndEndsAgain()
{
    Fixture f;
    auto player = f.player(11, 1);
    f.clock->advance(3500ms);
    QCOMPARE(player->engine()->countDownText(), QStringLiteral("0:00"));
    player->engine()->tapPrevious(); // back to the start, never the end action
    f.clock->advance(0ms);
    QCOMPARE(f.nav.topName(), QStringLiteral("prescription"));
    QVERIFY(player->engine()->running());
    QCOMPARE(player->engine()->countDownText(), QStringLiteral("0:03"));
    QVERIFY(f.videos->last().calls.contains(QStringLiteral("seekTo(0)")));

    f.clock->advance(4s);
    QCOMPARE(f.nav.topName(), QStringLiteral("prescription-preview"));
    f.nav.pop(); // the preview closed with its back arrow
    player->engine()->tapPlay(); // play at 0:00 ends again at once
    f.clock->advance(0ms);
    QCOMPARE(f.nav.topName(), QStringLiteral("prescription-preview"));
}

void TestPrescriptionPlayer::videoThatNeverGetsReadyStartsNothing()
{
    Fixture f;
    f.videos->init = test::FakeVideoPlayer::Init::byHand;
    auto player = f.player(11, 1);
    f.clock->advance(10s);
    QVERIFY(!player->engine()->running());
    QCOMPARE(player->engine()->countDownText(), QStringLiteral("0:04"));
    f.videos->last().failInitialization();
    QTest::qWait(0);
    QVERIFY(!player->engine()->running());
    player->engine()->tapPlay(); // a play tap still starts the count-down
    f.clock->advance(0ms);
    QVERIFY(player->engine()->running());
    QCOMPARE(player->engine()->countDownText(), QStringLiteral("0:03"));
}

// The preview of exercise 10 (position 0) over the player of 20 (position 2): left alone it
// opens the next exercise in place of the player after 5 s, not a millisecond sooner; Next does
// so at once; Back closes it over the player as it was. Either way the count-down is gone and
// later ticks or taps change nothing.
void TestPrescriptionPlayer::previewEnds_data()
{
    QTest::addColumn<QString>("tap"); // "": none, "next", "back"
    QTest::addColumn<int>("tapAtMs");
    QTest::addColumn<int>("topId"); // of the player on top at the end
    QTest::addColumn<int>("topIndex");
    QTest::newRow("left alone: the next one after 5 s") << QString() << 0 << 10 << 0;
    QTest::newRow("Next: the next one at once") << "next" << 2000 << 10 << 0;
    QTest::newRow("Back: the player stays") << "back" << 2000 << 20 << 2;
}

void TestPrescriptionPlayer::previewEnds()
{
    QFETCH(QString, tap);
    QFETCH(int, tapAtMs);
    QFETCH(int, topId);
    QFETCH(int, topIndex);
    Fixture f;
    f.nav.push(PrescriptionPage::route(20, 2));
    f.nav.push(PrescriptionPreviewDialog::route(0, {}));
    auto preview = std::make_unique<PrescriptionPreviewModel>();
    preview->setProperty("index", 0);
    preview->setProperty("prescribedExercise", QVariant::fromValue(PrescribedExerciseValue{exercise(10)}));
    preview->attachTo(f.context);
    f.clock->advance(0ms);
    QCOMPARE(preview->secondsText(), QStringLiteral("0:04"));
    if (tap.isEmpty()) {
        f.clock->advance(4999ms);
        QCOMPARE(f.nav.topName(), QStringLiteral("prescription-preview"));
        f.clock->advance(1ms);
    } else {
        f.clock->advance(std::chrono::milliseconds(tapAtMs));
        QCOMPARE(f.nav.topName(), QStringLiteral("prescription-preview"));
        if (tap == QLatin1String("next"))
            preview->goToNextPrescription();
        else
            preview->close();
    }
    const QVariantMap top = PrescriptionPage::route(topId, topIndex).arguments;
    QCOMPARE(f.nav.topName(), QStringLiteral("prescription"));
    QCOMPARE(f.top(), top);
    QCOMPARE(f.nav.depth(), 2); // the list, then one player
    QCOMPARE(f.clock->pendingTimers(), 0);

    f.clock->advance(10s);
    preview->goToNextPrescription(); // late taps on a closing dialog
    preview->close();
    QCOMPARE(f.top(), top);
    QCOMPARE(f.nav.depth(), 2);
}

// D = 6: the half-way notice and the countdown fall on the same second (2 s after the start),
// half-way first; a restart says name and tips again; the background stops only the sound; the
// screen stays on while the count-down runs; leaving releases everything.
void TestPrescriptionPlayer::speaksNameTipsAndCues()
{
    Fixture f;
    auto player = f.player(11, 1, QJSValue(), 6);
    TimedExercise& engine = *player->engine();
    test::FakeAudioPlayer& audio = f.audio();
    QCOMPARE(audio.itemNames(), (QStringList{"name", "tips"}));
    QVERIFY(audio.isPlaying());
    QVERIFY(f.c.read(screenWakeProvider)->keepsScreenOn());
    f.clock->advance(1999ms);
    QCOMPARE(audio.itemNames(), (QStringList{"name", "tips"}));
    f.clock->advance(1ms);
    QCOMPARE(audio.itemNames(), (QStringList{"name", "tips", "half", "count"}));
    QCOMPARE(audio.currentIndex(), 3);

    engine.tapPrevious();
    QCOMPARE(audio.itemNames(), (QStringList{"name", "tips"}));
    QCOMPARE(audio.currentIndex(), 0);
    QVERIFY(audio.isPlaying());

    f.c.read(appLifecycleProvider)->setPaused(true);
    QVERIFY(!audio.isPlaying());
    QVERIFY(engine.running());
    QVERIFY(f.videos->last().isPlaying());
    f.c.read(appLifecycleProvider)->setPaused(false);

    engine.tapPlay(); // pause: count-down, video and sound stop; the screen may turn off
    QVERIFY(!audio.isPlaying() && !engine.running() && !f.videos->last().isPlaying());
    QVERIFY(!f.c.read(screenWakeProvider)->keepsScreenOn());
    engine.tapPlay();
    QVERIFY(f.c.read(screenWakeProvider)->keepsScreenOn());
    player->leave();
    QVERIFY(audio.isReleased());
    QVERIFY(f.videos->last().isReleased());
    QVERIFY(!f.c.read(screenWakeProvider)->keepsScreenOn());
    f.clock->advance(10s);
    QCOMPARE(f.nav.topName(), QStringLiteral("prescription")); // no end action after leaving
}

// The player reads the prescriptions' settings, never the workouts'.
void TestPrescriptionPlayer::prescriptionSettingsGateWhatIsSaid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("atStart");
    QTest::addColumn<QStringList>("atThree");
    const auto p = int(AudioSettingsKind::Prescriptions);
    const auto w = int(AudioSettingsKind::Workouts);
    QTest::newRow("name off") << p << "audioName" << QStringList{"tips"} << QStringList{"tips", "half", "count"};
    QTest::newRow("tips off") << p << "formTips" << QStringList{"name"} << QStringList{"name", "half", "count"};
    QTest::newRow("timing cues off") << p << "timingCues" << QStringList{"name", "tips"} << QStringList{"name", "tips"};
    QTest::newRow("the workouts' set") << w << "timingCues" << QStringList{"name", "tips"}
                                       << QStringList{"name", "tips", "half", "count"};
}

void TestPrescriptionPlayer::prescriptionSettingsGateWhatIsSaid()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QStringList, atStart);
    QFETCH(QStringList, atThree);
    Fixture f;
    const std::map<QString, bool AudioSettings::*> fields{{"audioName", &AudioSettings::audioName},
                                                          {"formTips", &AudioSettings::formTips},
                                                          {"timingCues", &AudioSettings::timingCues}};
    toggleAudioSetting(f.c, AudioSettingsKind::Value(kind), fields.at(field));
    auto player = f.player(11, 1, QJSValue(), 6);
    QCOMPARE(f.audio().itemNames(), atStart);
    f.clock->advance(2s);
    QCOMPARE(f.audio().itemNames(), atThree);
}

QTEST_MAIN(TestPrescriptionPlayer)
