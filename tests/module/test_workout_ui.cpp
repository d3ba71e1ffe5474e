// The workouts as a user goes through them: the real module offscreen against the reference
// backend, sessions chosen from the pre-made list or built by answering the builder's questions,
// their overview, and what reaches the backend and the host.
#include "test_workout_ui.h"

#include <QAccessible>
#include <QPointer>
#include <QRegularExpression>
#include <QQuickItem>
#include <QTest>

#include "tests/components/fake_audio_player.h"
#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/page_driver.h"
#include "tests/support/stdio_host.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/features/workout/domain/workout_media.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_platform/src/system/app_lifecycle.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/utils/text_helpers.h"

using namespace zafi;
using zafi::test::RecordedRequest;
using zafi::test::ReferenceBackend;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;
using zafi::testing::OpenModule;
using zafi::testing::PageDriver;

namespace {

const QString kCategories = QStringLiteral(
    R"("workout_categories": [{"name": "Mobility", "tags": ["mobility", "desk"]}, {"name": "Core", "tags": ["Core"]},)"
    R"( {"name": "Yoga", "tags": ["yoga"]}])");

// A user of the module on the reference backend, opened on `startingPage`.
struct Visit {
    ReferenceBackend backend;
    QString user;
    std::unique_ptr<OpenModule> m;
    std::unique_ptr<PageDriver> ui;

    Visit(const QString& userId, const QString& startingPage, const QString& extraKeys = {}, QSize size = QSize(390, 844),
          std::vector<state::Override> overrides = {}, const QStringList& backendArguments = {})
        : backend(backendArguments), user(userId)
    {
        if (!backend.started())
            return;
        m = std::make_unique<OpenModule>(size, std::move(overrides));
        ui = std::make_unique<PageDriver>(*m);
        m->getResult(backend.keys(user, startingPage, extraKeys));
    }
    bool ready() const { return m != nullptr; }
    UsageData usage() { return m->module->container().read(usageDataManagerProvider); }
};

} // namespace

namespace {
// The spinner of a waiting page: a ring 100 across with a stroke 20 wide in zafiNavy.
void verifyCircularProgress(OpenModule& m)
{
    QVERIFY(m.waitForItem("circularProgressIndicator"));
    const QPointer<QQuickItem> ring = m.item("circularProgressIndicator");
    QVERIFY(ring->inherits("zafi::ProgressRing"));
    QCOMPARE(ring->size(), QSizeF(100, 100));
    QCOMPARE(ring->property("strokeWidth").toDouble(), 20.0);
    QCOMPARE(ring->property("color").value<QColor>(), QColor::fromRgba(0xFF172957));
}
} // namespace

void TestWorkoutUi::initTestCase()
{
    QVERIFY(_cache.isValid());
    MediaCache::setDefaultDirectory(_cache.filePath("media-cache"));
}

void TestWorkoutUi::minisWithoutHostCategories()
{
    Visit v("minis-grid", "minis");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("Your Sessions"));
    QVERIFY(v.ui->waitFor("Morning Mobility"));
    // Every template once, in the grid; no recommended list.
    for (const char* name : {"Morning Mobility", "Desk Break Reset", "Lower Body Strength", "Kettlebell Power"})
        QCOMPARE(v.ui->count(name), 1);
    QVERIFY(!v.ui->shows("Recommended for you"));
    QVERIFY(v.ui->scrollToEnd("sessionsList"));
    QTRY_COMPARE(v.ui->count("Core Stability"), 1);
    QCOMPARE(v.ui->count("Quick Core Express"), 1);

    QVERIFY(v.ui->tap("Quick Core Express"));
    QVERIFY(v.ui->waitForTop("buildr-session-loading"));
    QVERIFY(v.ui->waitFor("building your session"));
    verifyCircularProgress(*v.m);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QCOMPARE(v.ui->routes(), (QStringList{"minis", "buildr-session-overview"}));
    // The template's counts: three exercises (the first block's two repetitions are not counted).
    QVERIFY(v.ui->waitFor("Quick Core Express"));
    QVERIFY(v.ui->shows("Core"));
    QVERIFY(v.ui->shows("1 minute"));
    QVERIFY(!v.ui->shows("1 minutes"));
    QVERIFY(v.ui->shows("3 exercises"));
    QVERIFY(v.ui->shows("Strength"));
    QVERIFY(v.ui->shows("Activate"));
    QVERIFY(v.ui->shows("Glute Bridge"));

    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("minis"));
    QCOMPARE(v.usage().workoutsStarted(), 0);
}

void TestWorkoutUi::minisWithHostCategories()
{
    Visit v("minis-categories", "minis", kCategories);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("Recommended for you"));
    QVERIFY(v.ui->waitFor("Morning Mobility"));
    // Recommended: 1, 2 and 6. Mobility: 1 and 2. Core ("Core", not "core"): only 7. No Yoga.
    QVERIFY(v.ui->shows("1 min"));
    QTRY_COMPARE(v.ui->count("Morning Mobility"), 2);
    QTRY_COMPARE(v.ui->count("Desk Break Reset"), 2);
    QVERIFY(v.ui->scrollToEnd("sessionsList"));
    QTRY_COMPARE(v.ui->count("Core Stability"), 1);
    QCOMPARE(v.ui->count("Quick Core Express"), 1);
    QVERIFY(v.ui->shows("Core"));
    QVERIFY(!v.ui->shows("Yoga"));
    QVERIFY(!v.ui->shows("Lower Body Strength")); // in no category, not recommended

    QVERIFY(v.ui->tap("Core Stability"));
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QVERIFY(v.ui->waitFor("2 exercises"));
    QVERIFY(v.ui->shows("15 minutes"));
    QVERIFY(v.ui->shows("Brace"));
}

void TestWorkoutUi::builderToOverview()
{
    Visit v("builder", "session-builder");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("Session Builder"));
    QVERIFY(v.ui->tap("Time"));
    QVERIFY(v.ui->tap("20 min"));

    QVERIFY(v.ui->tap("Equipment"));
    QVERIFY(v.ui->tap("Dumbbells"));
    QVERIFY(v.ui->tap("Kettlebell"));
    QVERIFY(v.ui->tap("Body Area"));
    QVERIFY(v.ui->tap("Lower Body"));
    QVERIFY(v.ui->tap("Focus"));
    QVERIFY(v.ui->tap("Strength"));
    QVERIFY(v.ui->tap("BUILD SESSION"));
    QVERIFY(v.ui->waitForTop("buildr-session-loading"));
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QVERIFY(v.ui->waitFor("20 Min Lower Body Strength"));
    QVERIFY(v.ui->shows("Lower Body"));
    QVERIFY(v.ui->shows("20 minutes"));
    QVERIFY(v.ui->shows("Main Set"));

    // Back on the builder: its questions loaded afresh, nothing selected.
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("session-builder"));
    QVERIFY(v.ui->waitFor("Session Builder"));
    QVERIFY(v.ui->tap("Time"));
    QVERIFY(v.ui->waitFor("20 min"));
    QVERIFY(!v.ui->shows("Dumbbells"));
    QVERIFY(!v.ui->item("buildSessionButton")->isEnabled());
}

void TestWorkoutUi::builderWhoseGenerationFails()
{
    Visit v("builder-fails", "session-builder");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->tap("Time"));
    QVERIFY(v.ui->tap("10 min"));
    QVERIFY(v.ui->tap("Equipment"));
    QVERIFY(v.ui->tap("Yoga Mat"));
    QVERIFY(v.ui->tap("Body Area"));
    QVERIFY(v.ui->tap("Core"));
    QVERIFY(v.ui->tap("Focus"));
    QVERIFY(v.ui->tap("Cardio"));
    QVERIFY(v.ui->tap("BUILD SESSION"));
    QVERIFY(v.ui->waitFor("Workout not found with attributes selected", 10000));
    QVERIFY(v.ui->tap("GO BACK"));
    QVERIFY(v.ui->waitForTop("session-builder"));
    QCOMPARE(v.ui->routes(), QStringList{"session-builder"});
    QVERIFY(v.ui->waitFor("Session Builder"));
}

void TestWorkoutUi::hostWorkoutStartsOnItsOverview()
{
    Visit v("host-workout", "workout", R"("workoutId": 6)");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QCOMPARE(v.ui->routes(), QStringList{"buildr-session-overview"});
    QVERIFY(v.ui->waitFor("Quick Core Express"));
    // The overview is the first page: back leaves the module.
    QVERIFY(v.ui->tap("Back"));
    QTRY_COMPARE(v.m->received.size(), 1);
    QTRY_COMPARE(v.m->ui->closes, 1);

    // A template that does not exist: the failure page's "GO BACK" leaves the module too.
    Visit w("host-missing", "workout", R"("workoutId": 999)");
    QVERIFY(w.ready());
    QVERIFY(w.ui->waitFor("Workout not found with attributes selected", 10000));
    QVERIFY(w.ui->tap("GO BACK"));
    QTRY_COMPARE(w.m->ui->closes, 1);
}

namespace {
// From the pre-made list to the short template's overview ("Quick Core Express": Activate of
// Glute Bridge 5 s and Bodyweight Squat 6 s, twice; then Finish of Hip Flexor Stretch 5 s).
bool openShortSession(Visit& v)
{
    return v.ui->waitFor("Quick Core Express") && v.ui->tap("Quick Core Express") &&
           v.ui->waitForTop("buildr-session-overview", 10000) && v.ui->waitFor("3 exercises");
}
// The overview's offline line.
QString offlineStatus(Visit& v)
{
    QQuickItem* item = v.ui->item("offlineStatus");
    return item ? item->property("text").toString() : QString();
}
// Forward through the views until `text` shows (at most `steps` taps on "Next").
bool nextUntil(Visit& v, const QString& text, int steps = 12)
{
    for (int i = 0; i < steps && !v.ui->shows(text); ++i) {
        if (!v.ui->tap("Next"))
            return false;
        QTest::qWait(150);
    }
    return v.ui->waitFor(text, 3000);
}
} // namespace

namespace {
// Tab once round the top page: the names reached in order, each checked to lie fully in the
// window and not under a docked item floating over the page (`docked`, when named).
QStringList tabAround(Visit& v, const QString& docked = {})
{
    QQuickWindow* window = v.m->module->view();
    const QRectF shown(0, 0, window->width(), window->height());
    QStringList names;
    QList<QQuickItem*> reached;
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (!focused || reached.contains(focused))
            break;
        reached.append(focused);
        QAccessibleInterface* n = QAccessible::queryAccessibleInterface(focused);
        const QString name = n ? n->text(QAccessible::Name) : QString();
        names.append(name);
        const QRectF at = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        if (!shown.adjusted(-1, -1, 1, 1).contains(at))
            qWarning().noquote() << "out of the window:" << name << at;
        if (!docked.isEmpty() && name != docked) {
            QQuickItem* dock = nullptr;
            for (QQuickItem* item : window->contentItem()->findChildren<QQuickItem*>()) {
                QAccessibleInterface* d = QAccessible::queryAccessibleInterface(item);
                if (item->isVisible() && d && d->role() == QAccessible::Button && d->text(QAccessible::Name) == docked)
                    dock = item;
            }
            if (dock && dock->mapRectToScene(QRectF(0, 0, dock->width(), dock->height())).intersects(at))
                qWarning().noquote() << "under" << docked << ":" << name << at;
        }
    }
    return names;
}
} // namespace

// Tab reads a page as it is laid out, whatever its scroll: rows top to bottom, a row of tiles
// left to right, a docked button last; each item it reaches is scrolled fully into view, clear of
// that button.
void TestWorkoutUi::keyboardReadsPagesInOrder()
{
    Visit v("keyboard-reader", "minis", kCategories);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("Morning Mobility"));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(out of the window|under) ")));
    const QStringList sessions = tabAround(v);
    QVERIFY(sessions.size() > 4);
    QCOMPARE(sessions.first(), QStringLiteral("Back"));
    // Round again (from the second item now), the same order: it does not follow the scroll.
    QCOMPARE(tabAround(v), sessions.mid(1) + sessions.mid(0, 1));

    QVERIFY(v.ui->tap("Morning Mobility"));
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QVERIFY(v.ui->waitFor("Get Started"));
    const QStringList overview = tabAround(v, QStringLiteral("Get Started"));
    QVERIFY(overview.size() > 3);
    QCOMPARE(overview.first(), QStringLiteral("Back"));
    QCOMPARE(overview.last(), QStringLiteral("Get Started"));
    QCOMPARE(tabAround(v, QStringLiteral("Get Started")), overview.mid(1) + overview.mid(0, 1));
}

void TestWorkoutUi::wholeSessionPlayed()
{
    Visit v("session-player", "minis", kCategories);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(openShortSession(v));
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitForTop("workout-session-screen"));
    QCOMPARE(v.usage().workoutsStarted(), 1);

    // The first phase counts down from 0:06 on its own into "get ready".
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QVERIFY(v.ui->shows("Activate"));
    QVERIFY(v.ui->shows("STARTING IN"));
    QVERIFY(v.ui->waitFor("GET READY", 9000));
    QVERIFY(v.ui->shows("Glute Bridge"));
    // Back on the first coming-up view: the first phase again.
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("GET READY"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 1 of 5"));
    QVERIFY(v.ui->shows("ACTIVATE"));
    QVERIFY(v.ui->shows("Strength"));
    // The exercise's timer (5 s + 1) runs out by itself: the rest before the next move.
    QVERIFY(v.ui->waitFor("TAKE A REST", 9000));
    QVERIFY(v.ui->shows("Bodyweight Squat"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 2 of 5"));
    // A double tap on previous: the first move again, with a full count-down.
    QVERIFY(v.ui->doubleTap("Previous"));
    QVERIFY(v.ui->waitFor("Move 1 of 5"));
    QVERIFY(v.ui->waitFor("0:05"));
    // On the first move a double tap does nothing but restart it.
    QVERIFY(v.ui->doubleTap("Previous"));
    QTest::qWait(400);
    QVERIFY(v.ui->shows("Move 1 of 5"));

    // Forward to the second block's phase, then the last move.
    QVERIFY(nextUntil(v, "Phase 2 / 2"));
    QVERIFY(v.ui->shows("Finish"));
    QVERIFY(nextUntil(v, "Last move"));
    QVERIFY(v.ui->shows("Hip Flexor Stretch"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Complete"));
    QVERIFY(v.ui->shows("Quick Core Express"));
    QVERIFY(v.ui->shows("1 min"));
    QVERIFY(v.ui->shows("5")); // the moves played, repetitions counted
    QVERIFY(v.ui->shows("Core"));
    QVERIFY(v.ui->shows("Strength"));
    QCOMPARE(v.usage().workoutsCompleted(), 1);

    // Close: back where the session was chosen.
    QVERIFY(v.ui->tap("Close"));
    QVERIFY(v.ui->waitForTop("minis"));
    QCOMPARE(v.ui->routes(), QStringList{"minis"});
    QTRY_COMPARE(v.backend.events(v.user), (QStringList{"workout_started", "workout_completed"}));
}

void TestWorkoutUi::leaveAnywayCountsNoCompletion()
{
    Visit v("session-leaver", "minis");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("Morning Mobility"));
    QVERIFY(v.ui->scrollToEnd("sessionsList"));
    QVERIFY(openShortSession(v));
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(nextUntil(v, "Move 3 of 5"));
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitFor("Leave without finishing?"));
    // Staying keeps the exercise.
    QVERIFY(v.ui->tap("Stay and Finish"));
    QVERIFY(v.ui->waitGone("Leave without finishing?"));
    QVERIFY(v.ui->shows("Move 3 of 5"));
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->tap("Leave Anyway"));
    QVERIFY(v.ui->waitForTop("buildr-session-overview"));
    QCOMPARE(v.usage().workoutsCompleted(), 0);

    // Started again: from the first phase, counted again.
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QCOMPARE(v.usage().workoutsStarted(), 2);
    QTRY_COMPARE(v.backend.events(v.user), (QStringList{"workout_started", "workout_started"}));
}

namespace {
// The fake player whose first item's URL ends with `ending` (the one a view made for it).
std::shared_ptr<test::FakeAudioPlayer> playerOf(const test::FakeAudioPlayerFactory& audio, const QString& ending)
{
    for (const auto& p : audio.made)
        if (!p->items().isEmpty() && p->items().first().recording.toString().endsWith(ending))
            return p;
    return nullptr;
}
} // namespace

// What the session plays, on players that record their calls: the welcome sound on the phase
// view and the complete sound at the end (both whatever the settings say, stopped in the
// background); on an exercise the spoken name and form tips once the engine is ready, each due
// timing cue after the audio was stopped, and the workouts' own audio settings from the sound
// button.
void TestWorkoutUi::sessionSounds()
{
    auto audio = std::make_shared<test::FakeAudioPlayerFactory>();
    auto mediaControls = std::make_shared<NoMediaControls>();
    Visit v("session-sounds", "minis", kCategories, QSize(390, 844),
            {audioPlayerFactoryProvider.overrideWithValue(std::shared_ptr<AudioPlayerFactory>(audio)),
             mediaControlsProvider.overrideWithValue(std::shared_ptr<MediaControls>(mediaControls))});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    const std::shared_ptr<AppLifecycle> lifecycle = v.m->module->container().read(appLifecycleProvider);
    QVERIFY(openShortSession(v));

    // Opened while the application is in the background: the welcome sound does not start,
    // neither there nor on return.
    lifecycle->setPaused(true);
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QTRY_VERIFY(playerOf(*audio, "audio-welcome.mp3"));
    const auto silent = playerOf(*audio, "audio-welcome.mp3");
    QTRY_COMPARE(silent->calls, (QStringList{"set[qrc:/Zafi/assets/audio/audio-welcome.mp3]p"}));
    lifecycle->setPaused(false);
    QTest::qWait(100);
    QCOMPARE(silent->calls, (QStringList{"set[qrc:/Zafi/assets/audio/audio-welcome.mp3]p"}));
    QVERIFY(v.ui->tap("Back")); // back on block 1 leaves the player
    QVERIFY(v.ui->waitForTop("buildr-session-overview"));
    QTRY_VERIFY(silent->isReleased());
    audio->made.clear();

    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));

    // The welcome sound: preloaded, played; stopped in the background; released with its view.
    QTRY_VERIFY(playerOf(*audio, "audio-welcome.mp3"));
    const auto welcome = playerOf(*audio, "audio-welcome.mp3");
    QTRY_COMPARE(welcome->calls, (QStringList{"set[qrc:/Zafi/assets/audio/audio-welcome.mp3]p", "play"}));
    lifecycle->setPaused(true);
    QCOMPARE(welcome->calls.last(), "stop");
    lifecycle->setPaused(false);
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("GET READY"));
    QTRY_VERIFY(welcome->isReleased());

    // The first move (5 s): name and tips set without preloading, then played; the countdown
    // sound 3 s before the end and the half-way notice at 2 s, each after a stop.
    QVERIFY(!mediaControls->shown()); // nothing in the system's media controls before an exercise
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 1 of 5"));
    QTRY_VERIFY(audio->made.size() == 2 && audio->made.last()->isPlaying());
    // There, the exercise under the session's name.
    QTRY_VERIFY(mediaControls->shown() && mediaControls->shown()->playing);
    QVERIFY2(v.ui->shows(mediaControls->shown()->title), qPrintable(mediaControls->shown()->title));
    QCOMPARE(mediaControls->shown()->artist, QStringLiteral("Quick Core Express"));
    QCOMPARE(mediaControls->shown()->length, std::chrono::seconds(5));
    const auto move = audio->made.last();
    QCOMPARE(move->calls.size(), 2);
    QVERIFY2(move->calls.first().startsWith("set[") && !move->calls.first().endsWith("]p"), qPrintable(move->calls.first()));
    QCOMPARE(move->count(), 2);
    QCOMPARE(move->calls.at(1), "play");
    QVERIFY(v.ui->waitFor("TAKE A REST", 9000));
    QCOMPARE(move->calls.mid(2, 8), (QStringList{"stop", "+qrc:/Zafi/assets/audio/audio-countdown.mp3", "seek2", "play", "stop",
                                                 "+qrc:/Zafi/assets/audio/audio-half-way.mp3", "seek3", "play"}));
    QTRY_VERIFY(move->isReleased());

    // The sound button: the workouts' settings; without the name only the tips play again.
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 2 of 5"));
    QTRY_VERIFY(audio->made.size() == 3 && audio->made.last()->isPlaying());
    const auto second = audio->made.last();
    QCOMPARE(second->count(), 2);
    const AudioItem tips = second->items().at(1);
    QVERIFY(v.ui->tap("Audio settings"));
    QVERIFY(v.ui->waitFor(QStringLiteral("Select the types of audio you\u2019d like to hear during each exercise.")));
    QVERIFY(!second->isPlaying());
    QVERIFY(v.ui->tap("Exercise Name"));
    QVERIFY(v.ui->tap("Confirm"));
    QVERIFY(v.ui->waitGone("Audio Settings"));
    QTRY_VERIFY(second->isPlaying());
    QCOMPARE(second->items(), QList<AudioItem>{tips});

    // The complete sound at the end, released when the player closes.
    QVERIFY(nextUntil(v, "Last move"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Complete"));
    QTRY_VERIFY(playerOf(*audio, "audio-complete.mp3"));
    const auto complete = playerOf(*audio, "audio-complete.mp3");
    QTRY_COMPARE(complete->calls, (QStringList{"set[qrc:/Zafi/assets/audio/audio-complete.mp3]p", "play"}));
    lifecycle->setPaused(true);
    QCOMPARE(complete->calls.last(), "stop");
    lifecycle->setPaused(false);
    QVERIFY(v.ui->tap("Close"));
    QTRY_VERIFY(complete->isReleased());
}

// Offline: the overview tells the size of the session's media, "Download for offline" fills a
// fresh media cache with all of it, and with the backend stopped the session still plays: each
// exercise's video starts from the cache (its count-down runs out by itself) to the completion.
void TestWorkoutUi::offlineSessionPlaysWithoutTheBackend()
{
    auto cache = std::make_shared<MediaCache>(_cache.filePath("offline-cache"));
    Visit v("offline", "minis", kCategories, QSize(390, 844), {mediaCacheProvider.overrideWithValue(cache)});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(openShortSession(v));
    const auto status = [&] { return offlineStatus(v); };
    QTRY_VERIFY2(status().startsWith("Media: ") && status().endsWith(" MB"), qPrintable(status()));
    QVERIFY(status() != "Media: 0.0 MB");
    const QString size = status().mid(7);
    QVERIFY(v.ui->tap("Download for offline"));
    QTRY_COMPARE_WITH_TIMEOUT(status(), "Available offline (" + size + ")", 20000);
    QVERIFY(!v.ui->shows("Download for offline"));
    v.m->screenshot("workout-overview-offline");
    // Three exercises: video, image, spoken name and tips each, all in the cache.
    const QStringList media = workoutMediaUrls(v.m->module->container().read(buildrSessionLoadingControllerProvider).value());
    QCOMPARE(media.size(), 12);
    for (const QString& url : media)
        QVERIFY2(cache->lookup(url).has_value(), qPrintable(url));

    v.backend.stop();
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("GET READY"));
    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 1 of 5"));
    QVERIFY(v.ui->waitFor("TAKE A REST", 9000));
    QVERIFY(nextUntil(v, "Last move"));
    QVERIFY(v.ui->waitFor("0:05", 5000)); // the last video plays from the cache too
    QVERIFY(v.ui->waitFor("Complete", 9000));
    QCOMPARE(v.usage().workoutsCompleted(), 1);
}

// The offline states of the overview. A session larger than the room the media cache keeps is
// refused with the reason, and nothing is kept; with room it downloads, and it stays downloaded
// while the cache has room for nothing else (leaving and coming back finds it so, with the list's
// pictures come and gone meanwhile); "Remove download" lets it go.
void TestWorkoutUi::offlineDownloadStaysUntilRemoved()
{
    auto cache = std::make_shared<MediaCache>(_cache.filePath("offline-states-cache"));
    Visit v("offline-states", "minis", kCategories, QSize(390, 844), {mediaCacheProvider.overrideWithValue(cache)});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(openShortSession(v));
    const auto status = [&] { return offlineStatus(v); };
    const auto screenshots = [&](const QString& name) {
        v.m->screenshot(name);
        v.m->module->view()->resize(375, 667);
        QTest::qWait(100);
        v.m->screenshot(name);
        v.m->module->view()->resize(390, 844);
        QTest::qWait(100);
    };
    QTRY_VERIFY2(status().startsWith("Media: ") && status().endsWith(" MB"), qPrintable(status()));
    const QString size = status().mid(7);
    const double megabytes = size.chopped(3).toDouble();
    QVERIFY2(megabytes >= 0.1, qPrintable(size));
    screenshots("workout-overview-offline-available");

    cache->setMaxSize(qint64(megabytes / 2 * 1024 * 1024));
    QVERIFY(v.ui->tap("Download for offline"));
    QTRY_COMPARE(status(), QStringLiteral("This session needs %1, more than the %2 this device keeps for offline sessions.")
                               .arg(size, megabytesText(cache->maxSize())));
    QCOMPARE(cache->pinnedSize(), 0);
    QVERIFY(!v.ui->shows("Remove download"));
    screenshots("workout-overview-offline-no-room");

    cache->setMaxSize(MediaCache::kDefaultMaxSizeBytes);
    QVERIFY(v.ui->tap("Try again"));
    QTRY_COMPARE_WITH_TIMEOUT(status(), "Available offline (" + size + ")", 20000);
    QVERIFY(v.ui->waitFor("Remove download"));
    screenshots("workout-overview-offline-downloaded");

    // Room for nothing but what downloads keep.
    cache->setMaxSize(1);
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("minis"));
    QVERIFY(openShortSession(v));
    QTRY_COMPARE(status(), "Available offline (" + size + ")");
    QVERIFY(!v.ui->shows("Download for offline"));

    QVERIFY(v.ui->tap("Remove download"));
    QTRY_COMPARE(status(), "Media: " + size);
    QVERIFY(v.ui->waitFor("Download for offline"));
    QVERIFY(!v.ui->shows("Remove download"));
    QCOMPARE(cache->pinnedSize(), 0);
}

// Leaving the overview does not stop its download: back on it the progress shows again, and its
// "Cancel" stops it. The media come slowly from a server of their own.
void TestWorkoutUi::offlineDownloadOutlivesTheOverview()
{
    TestHttpServer media;
    const QString mediaDir = qEnvironmentVariable("ZAFI_DEMO_MEDIA");
    media.otherwise([mediaDir](const RecordedRequest& request) {
        QFile file(mediaDir + request.path.mid(QStringLiteral("/media").size()));
        if (!request.path.startsWith(QLatin1String("/media/")) || !file.open(QIODevice::ReadOnly))
            return TestReply::text(404, "not found", "text/plain");
        TestReply reply = TestReply::text(200, file.readAll(), "application/octet-stream");
        if (request.method == "GET" && !request.path.endsWith(QLatin1String(".png")))
            reply.delay = std::chrono::milliseconds(700);
        return reply;
    });
    auto cache = std::make_shared<MediaCache>(_cache.filePath("offline-outlives-cache"));
    Visit v("offline-outlives", "minis", kCategories, QSize(390, 844), {mediaCacheProvider.overrideWithValue(cache)},
            {"--public-url", media.baseUrl()});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(openShortSession(v));
    const auto status = [&] { return offlineStatus(v); };
    QTRY_VERIFY_WITH_TIMEOUT(status().startsWith("Media: "), 10000);
    QVERIFY(v.ui->tap("Download for offline"));
    QTRY_VERIFY(status().startsWith("Downloading "));

    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("minis"));
    QVERIFY(openShortSession(v));
    QTRY_VERIFY2(status().startsWith("Downloading ") && status() != "Downloading 0 of 12 files", qPrintable(status()));
    QVERIFY(v.ui->waitFor("Cancel"));
    QVERIFY(v.ui->tap("Cancel"));
    QTRY_VERIFY2(status().startsWith("Media: "), qPrintable(status()));
    QVERIFY(v.ui->shows("Download for offline"));
    QCOMPARE(cache->pinnedSize(), 0);
}

void TestWorkoutUi::sessionThroughTheStdioHost()
{
    ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    zafi::testing::StdioHost host(_cache.filePath("host-cache"));
    QVERIFY(host.open(backend.keys("host-session", "workout", R"("workoutId": 6)")));

    QVERIFY(host.waitFor("3 exercises"));
    QTest::qWait(800); // the overview slides in, taking no taps meanwhile
    QVERIFY(host.tap("Get Started"));
    QVERIFY(host.waitFor("Phase 1 / 2"));
    bool done = false;
    for (int i = 0; i < 14 && !done; ++i) {
        QVERIFY(host.tap("Next"));
        done = host.run({{"command", "wait"}, {"text", "Complete"}, {"timeout", 400}});
    }
    QVERIFY(done);
    QVERIFY(host.waitFor("Exercises"));
    host.send(R"({"command": "tap", "text": "Close"})");

    const QStringList lines = host.linesUntilExit();
    QVERIFY2(host.finished(), qPrintable(lines.join('\n')));
    const QString leaving = zafi::testing::notReportThenClose(lines, zafi::testing::usageReportLine(0, 0, 0, 1, 1));
    QVERIFY2(leaving.isEmpty(), qPrintable(leaving));
    QTRY_COMPARE(backend.events("host-session"), (QStringList{"workout_started", "workout_completed"}));
}

namespace {
QRectF sceneBox(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

// Phones are 640 to 930 high. The phase view keeps its 150 under the count-down and the
// coming-up view its 70; the coming-up preview is 300 across unless the screen is too short for
// it (then it ends 36 above the footer). On the exercise view the video never reaches the move
// labels: 375 (200 under 670) where that fits, else the room between count-down and labels.
void TestWorkoutUi::sessionLayoutHoldsAtEveryHeight_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(390, 640), QSize(375, 667), QSize(390, 700), QSize(390, 740), QSize(360, 780), QSize(390, 800),
                             QSize(390, 844), QSize(390, 930)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

void TestWorkoutUi::sessionLayoutHoldsAtEveryHeight()
{
    QFETCH(QSize, size);
    Visit v(QStringLiteral("layout-%1x%2").arg(size.width()).arg(size.height()), "workout", R"("workoutId": 6)", size);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.ui->waitFor("3 exercises", 10000));
    QVERIFY(v.ui->tap("Get Started"));
    QVERIFY(v.ui->waitFor("Phase 1 / 2"));
    QVERIFY(v.m->waitForPages());

    QVERIFY(v.m->waitForItem("phaseBox"));
    const QRectF phaseRow = sceneBox(v.m->item("sessionCountdownRow"));
    const QRectF phaseBox = sceneBox(v.m->item("phaseBox"));
    QCOMPARE(phaseBox.top() - phaseRow.bottom(), 150.0);
    QVERIFY(phaseBox.bottom() <= sceneBox(v.m->item("phaseFooter")).top());

    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("GET READY"));
    QVERIFY(v.m->waitForItem("comingUpVideoBox"));
    const QRectF row = sceneBox(v.m->item("sessionCountdownRow"));
    QCOMPARE(sceneBox(v.m->item("comingUpLabel")).top() - row.bottom(), 70.0);
    const QRectF preview = sceneBox(v.m->item("comingUpVideoBox"));
    const qreal footerTop = sceneBox(v.m->item("comingUpFooter")).top();
    QVERIFY2(preview.bottom() + 36 <= footerTop + 0.5, qPrintable(QStringLiteral("%1 %2").arg(preview.bottom()).arg(footerTop)));
    QVERIFY2(preview.width() == qMin(300, size.width() - 72) || qAbs(preview.bottom() + 36 - footerTop) < 0.5,
             qPrintable(QString::number(preview.width())));
    QCOMPARE(preview.width(), preview.height());

    QVERIFY(v.ui->tap("Next"));
    QVERIFY(v.ui->waitFor("Move 1 of 5"));
    QVERIFY(v.ui->tap("Pause"));
    QVERIFY(v.m->waitForItem("exerciseVideoBox"));
    const QRectF countDown = sceneBox(v.m->item("timedExerciseCountDown"));
    const QRectF video = sceneBox(v.m->item("exerciseVideoBox"));
    const QRectF labels = sceneBox(v.m->item("exerciseLabels"));
    QVERIFY(countDown.bottom() <= video.top());
    QVERIFY2(video.bottom() <= labels.top(),
             qPrintable(QStringLiteral("video ends at %1, the labels start at %2").arg(video.bottom()).arg(labels.top())));
    const qreal full = size.height() < 670 ? 200 : 375;
    QVERIFY2(video.height() == full || qAbs(video.bottom() + 8 - labels.top()) < 0.5,
             qPrintable(QString::number(video.height())));
    QVERIFY(v.ui->shows("Move 1 of 5"));
    v.m->screenshot("workout-session-exercise-fit");
}

void TestWorkoutUi::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestWorkoutUi::screenshots()
{
    QFETCH(QSize, size);
    {
        Visit v(QStringLiteral("shots-grid-%1").arg(size.height()), "minis", {}, size);
        QVERIFY(v.ready());
        QVERIFY(v.ui->waitFor("Morning Mobility"));
        QTest::qWait(500); // images
        v.m->screenshot("workout-minis-grid");
    }
    Visit v(QStringLiteral("shots-%1").arg(size.height()), "minis", kCategories, size);
    QVERIFY(v.ready());
    QVERIFY(v.ui->waitFor("Recommended for you"));
    QTest::qWait(500);
    v.m->screenshot("workout-minis-categories");
    QVERIFY(v.ui->tap("Morning Mobility"));
    QVERIFY(v.ui->waitFor("building your session"));
    v.m->screenshot("workout-session-loading");
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QVERIFY(v.ui->waitFor("Morning Mobility"));
    QTest::qWait(500);
    v.m->screenshot("workout-overview");
    QVERIFY(v.ui->scrollTo("overviewList", "About Cat-Cow"));
    QVERIFY(v.ui->tap("About Cat-Cow"));
    QVERIFY(v.ui->waitForTop("exercise-video"));
    QTest::qWait(800);
    QTRY_VERIFY(v.m->videoFramesShown() > 0);
    v.m->screenshot("workout-exercise-video-dialog");
    QVERIFY(v.ui->tap("Close"));
    QVERIFY(v.ui->waitForTop("buildr-session-overview"));
    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("minis"));

    v.m->module->navigator()->push(SessionBuilderPage::route());
    QVERIFY(v.ui->waitFor("Session Builder"));
    QVERIFY(v.ui->tap("Time"));
    QVERIFY(v.ui->tap("30 min"));
    QVERIFY(v.ui->tap("Equipment"));
    QVERIFY(v.ui->tap("Resistance Band"));
    QVERIFY(v.ui->tap("Foam Roller"));
    QTest::qWait(400);
    v.m->screenshot("workout-builder-equipment");
    QVERIFY(v.ui->tap("Body Area"));
    QVERIFY(v.ui->tap("Core"));
    QVERIFY(v.ui->scrollToEnd("builderList"));
    QVERIFY(v.ui->tap("Focus"));
    QVERIFY(v.ui->scrollToEnd("builderList"));
    QTest::qWait(400);
    v.m->screenshot("workout-builder-focus");
    QVERIFY(v.ui->tap("Cardio"));
    QVERIFY(v.ui->tap("BUILD SESSION"));
    QVERIFY(v.ui->waitFor("Workout not found with attributes selected", 10000));
    v.m->screenshot("workout-session-loading-failed");

    // The four session views.
    Visit p(QStringLiteral("shots-session-%1").arg(size.height()), "workout", R"("workoutId": 6)", size);
    QVERIFY(p.ready());
    QVERIFY(p.ui->waitFor("3 exercises", 10000));
    QTest::qWait(800);
    QVERIFY(p.ui->tap("Get Started"));
    QVERIFY(p.ui->waitFor("Phase 1 / 2"));
    QTest::qWait(300);
    p.m->screenshot("workout-session-phase");
    QVERIFY(p.ui->tap("Next"));
    QVERIFY(p.ui->waitFor("GET READY"));
    QTest::qWait(800);
    p.m->screenshot("workout-session-coming-up");
    QVERIFY(p.ui->tap("Next"));
    QVERIFY(p.ui->waitFor("Move 1 of 5"));
    QVERIFY(p.ui->tap("Pause"));
    QTest::qWait(800);
    p.m->screenshot("workout-session-exercise");
    QVERIFY(p.ui->tap("Show the instructions"));
    QTest::qWait(700);
    p.m->screenshot("workout-session-exercise-instructions");
    QVERIFY(p.ui->tap("Show the count-down"));
    QVERIFY(p.ui->tap("Back"));
    QVERIFY(p.ui->waitFor("Leave without finishing?"));
    QTest::qWait(300);
    p.m->screenshot("workout-session-leave-dialog");
    QVERIFY(p.ui->tap("Stay and Finish"));
    QVERIFY(nextUntil(p, "Exercises", 16));
    QTest::qWait(300);
    p.m->screenshot("workout-session-complete");
}

QTEST_MAIN(TestWorkoutUi)
