// The workouts as a user goes through them: the real module offscreen against the reference
// backend, sessions chosen from the pre-made list or built by answering the builder's questions,
// their overview, and what reaches the backend and the host.
#include "test_workout_ui.h"

#include <QTest>

#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/page_driver.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/usage_data_manager.h"

using namespace zafi;
using zafi::test::ReferenceBackend;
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

    Visit(const QString& userId, const QString& startingPage, const QString& extraKeys = {}, QSize size = QSize(390, 844))
        : user(userId)
    {
        if (!backend.started())
            return;
        m = std::make_unique<OpenModule>(size);
        ui = std::make_unique<PageDriver>(*m);
        m->getResult(backend.keys(user, startingPage, extraKeys));
    }
    bool ready() const { return m != nullptr; }
    UsageData usage() { return m->module->container().read(usageDataManagerProvider); }
};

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
    QVERIFY(v.ui->waitForTop("buildr-session-overview", 10000));
    QCOMPARE(v.ui->routes(), (QStringList{"minis", "buildr-session-overview"}));
    // The template's counts: three exercises (the first block's two repetitions are not counted).
    QVERIFY(v.ui->waitFor("Quick Core Express"));
    QVERIFY(v.ui->shows("Core"));
    QVERIFY(v.ui->shows("1 minutes"));
    QVERIFY(v.ui->shows("3 exercises"));
    QVERIFY(v.ui->shows("Strength"));
    QVERIFY(v.ui->shows("Activate"));
    QVERIFY(v.ui->shows("Glute Bridge"));

    QVERIFY(v.ui->tap("Back"));
    QVERIFY(v.ui->waitForTop("minis"));
    QCOMPARE(v.usage().workoutsStarted, 0);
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
    QCOMPARE(v.m->ui->closes, 1);

    // A template that does not exist: the failure page's "GO BACK" leaves the module too.
    Visit w("host-missing", "workout", R"("workoutId": 999)");
    QVERIFY(w.ready());
    QVERIFY(w.ui->waitFor("Workout not found with attributes selected", 10000));
    QVERIFY(w.ui->tap("GO BACK"));
    QTRY_COMPARE(w.m->ui->closes, 1);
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
    QVERIFY(v.ui->tap("About Cat-Cow"));
    QVERIFY(v.ui->waitForTop("exercise-video"));
    QTest::qWait(800);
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
}

QTEST_MAIN(TestWorkoutUi)
