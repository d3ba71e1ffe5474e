// The prescriptions as a user goes through them: the real module offscreen against the reference
// backend and its demo media, the list after answering assessments, the player and its preview.
#include "test_prescriptions_ui.h"

#include <QQuickItem>
#include <QTest>

#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/test_http_server.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;
using zafi::test::ReferenceBackend;
using zafi::testing::OpenModule;

namespace {

// Neck rotation 1 on both sides and deep squat 1: neck (Chin Tucks, Neck Side Stretch, Neck
// Circles without a picture), hips (90/90 Hip Switch, Hip Flexor Stretch), knees (Bodyweight
// Squat) and ankles (Ankle Rocks, Ankle Circles of 6 s).
const json::object kNeckAndSquat{{"3", json::object{{"left_value", "1"}, {"right_value", "1"}}}, {"5", "1"}};

// A user of the module on the reference backend.
struct Visit {
    ReferenceBackend backend;
    QString user;
    std::unique_ptr<OpenModule> m;

    explicit Visit(const QString& userId, const json::object& answers, QSize size = QSize(390, 844),
                   const QString& startingPage = "prescriptions")
        : user(userId)
    {
        if (!backend.started() || (!answers.empty() && !backend.submitAnswers(user, answers)))
            return;
        m = std::make_unique<OpenModule>(size);
        m->getResult(backend.keys(user, startingPage));
    }
    bool ready() const { return m != nullptr; }
    Navigator& nav() { return *m->module->navigator(); }
    bool waitForTop(const QString& routeName, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return nav().topName() == routeName; }, timeoutMs);
    }
    bool shows(const QString& text) { return m->inspector->texts().contains(text); }
    bool tap(const QString& text) { return m->tapSettled(text); }
    QStringList routes()
    {
        QStringList names;
        for (const Route& r : nav().routes())
            names.append(r.name);
        return names;
    }
    // Scrolls the list so that this text shows.
    bool scrollTo(const QString& text)
    {
        QQuickItem* list = m->item(QStringLiteral("prescriptionsList"));
        if (!list)
            return false;
        const qreal maxY = qMax<qreal>(0, list->property("contentHeight").toReal() - list->height());
        for (qreal y = 0;; y = qMin(maxY, y + list->height() / 3)) {
            list->setProperty("contentY", y);
            QTest::qWait(30);
            if (shows(text))
                return true;
            if (y >= maxY)
                return false;
        }
    }
};

} // namespace

void TestPrescriptionsUi::initTestCase()
{
    QVERIFY(_cache.isValid());
    MediaCache::setDefaultDirectory(_cache.filePath("media-cache"));
}

void TestPrescriptionsUi::listAfterAnsweringAssessments()
{
    // The road of a user: the directory first, then its prescriptions card.
    Visit v("list-user", kNeckAndSquat, QSize(390, 844), "directory");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Prescriptions card"));
    QVERIFY(v.waitForTop("prescriptions"));
    QVERIFY(v.m->waitForText("NECK", 8000));
    QVERIFY(v.shows("Prescriptions"));
    QVERIFY(v.shows("Assessment-driven exercises curated for you. Try each one for a minute, or more!"));
    QVERIFY(v.shows("Chin Tucks"));
    QVERIFY(v.shows("No image found")); // Neck Circles has no picture
    QVERIFY(!v.shows("You won't have any prescriptions\u2026 yet!"));
    for (const char* label : {"HIPS", "KNEES", "ANKLES"})
        QVERIFY2(v.scrollTo(label), label);
    QVERIFY(v.scrollTo("90/90 Hip Switch"));

    // The fourth tile is the first of the second row: running positions go on across segments.
    QVERIFY(v.tap("90/90 Hip Switch"));
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(*v.nav().top(), PrescriptionPage::route(110, 3));
    QCOMPARE(v.routes(), (QStringList{"directory", "prescriptions", "prescription"}));
}

// Nothing prescribed yet: the header and the message, and Back on the first page leaves.
void TestPrescriptionsUi::emptyListLeavesTheModule()
{
    Visit v("empty-user", {});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("You won't have any prescriptions\u2026 yet!", 8000));
    QVERIFY(v.shows("Complete your assessments to get exercises prescribed for you."));
    QVERIFY(v.shows("Prescriptions"));
    QVERIFY(!v.shows("Something went wrong."));
    QVERIFY(v.tap("Back"));
    QTRY_COMPARE(v.m->ui->closes, 1);
    QCOMPARE(v.m->received.size(), 1);
}

void TestPrescriptionsUi::failedListShowsTheErrorScreen()
{
    test::TestHttpServer failing;
    failing.otherwise(test::TestReply::json(500, R"({"error": "down"})"));
    OpenModule m;
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "prescriptions"})")
                            .arg(failing.baseUrl())));
    QVERIFY(m.waitForText("Something went wrong.", 8000));
    QVERIFY(!m.inspector->texts().contains("Prescriptions"));
    QVERIFY(m.tapSettled("GO BACK"));
    QTRY_COMPARE(m.ui->closes, 1);
}

void TestPrescriptionsUi::listScreenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestPrescriptionsUi::listScreenshots()
{
    QFETCH(QSize, size);
    {
        Visit v(QStringLiteral("shots-%1").arg(size.height()), kNeckAndSquat, size);
        QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
        QVERIFY(v.m->waitForText("NECK", 8000));
        QTest::qWait(400); // pictures
        v.m->screenshot("prescriptions-list");
    }
    {
        Visit v(QStringLiteral("empty-shots-%1").arg(size.height()), {}, size);
        QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
        QVERIFY(v.m->waitForText("You won't have any prescriptions\u2026 yet!", 8000));
        v.m->screenshot("prescriptions-empty");
    }
    // A list that takes its time (a held request would keep the server 30 s at its end).
    test::TestHttpServer slow;
    test::TestReply late = test::TestReply::json(200, R"({"result": []})");
    late.delay = std::chrono::milliseconds(2500);
    slow.otherwise(late);
    OpenModule m(size);
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "prescriptions"})")
                            .arg(slow.baseUrl())));
    QVERIFY(m.waitForItem("prescriptionsLoading"));
    QVERIFY(!m.inspector->texts().contains("Prescriptions"));
    m.screenshot("prescriptions-loading");
}

QTEST_MAIN(TestPrescriptionsUi)
