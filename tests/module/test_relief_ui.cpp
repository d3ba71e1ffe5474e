// The relief flow as a user goes through it: the real module offscreen against the reference
// backend (behind a recording proxy, to see what each next-page request carried), from the
// welcome page through the backend's pages to the success page and out of the module.
#include "test_relief_ui.h"

#include <QTest>

#include "tests/module/recording_proxy.h"
#include "tests/module/reference_visit.h"
#include "tests/support/stdio_host.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"

using namespace zafi;
using zafi::test::RecordingProxy;
using zafi::test::ReferenceBackend;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;
using zafi::test::Visit;
using zafi::testing::OpenModule;
using zafi::testing::StdioHost;

namespace {

// A visit of relief flow `reliefId` whose backend requests pass through a recording proxy.
struct ReliefVisit {
    Visit v;
    std::unique_ptr<RecordingProxy> proxy;
    int reliefId;

    ReliefVisit(const QString& user, QSize size, int relief) : v(user, size, QString()), reliefId(relief)
    {
        if (!v.backend.started())
            return;
        proxy = std::make_unique<RecordingProxy>(v.backend.url());
        QString keys = v.backend.keys(user, "relief", QStringLiteral("\"reliefId\":%1").arg(relief));
        keys.replace(v.backend.url(), proxy->baseUrl());
        v.open(keys);
    }
    bool ready() const { return v.ready(); }
    QString nextPagePath() const { return QStringLiteral("/api/v1/relief/%1/next_page").arg(reliefId); }
    // The next-page request bodies so far, as compact JSON.
    QStringList nextPageBodies() const
    {
        QStringList out;
        for (const QByteArray& body : proxy->bodies(nextPagePath())) {
            json::error_code ec;
            const json::value parsed = json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
            out.append(ec ? QString::fromUtf8(body) : serializeToQString(parsed));
        }
        return out;
    }
    void screenshot(const QString& name) { v.m->screenshot(name); }
};

void sizeRows()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

} // namespace

void TestReliefUi::initTestCase()
{
    QVERIFY(_cache.isValid());
    MediaCache::setDefaultDirectory(_cache.filePath("media-cache"));
}

void TestReliefUi::flowToItsEnd_data()
{
    sizeRows();
}

// Flow 1 answered "Toes": the toe touch, the 6 s ankle circles played to their end, the toe
// touch again, then the end.
void TestReliefUi::flowToItsEnd()
{
    QFETCH(QSize, size);
    ReliefVisit r(QStringLiteral("relief-%1").arg(size.height()), size, 1);
    QVERIFY2(r.ready(), qPrintable(r.v.backend.errors()));
    Visit& v = r.v;
    QVERIFY(v.m->waitForText("Welcome message", 8000));
    QVERIFY(v.shows("A bit of context to let them know what they're in for."));
    QVERIFY(v.shows("Close"));
    r.screenshot("relief-welcome");

    QVERIFY(v.tap("GET STARTED"));
    QVERIFY(v.waitForTop("relief-flow"));
    QCOMPARE(v.routes(), (QStringList{"relief", "relief-flow"}));
    QVERIFY(v.closeInfoSheet("relief-flow"));
    QVERIFY(v.m->waitForText("TOE TOUCH"));
    QVERIFY(v.tap("Toes"));
    QTest::qWait(400);
    r.screenshot("relief-assessment");
    QVERIFY(v.tap("Confirm"));

    // The player counts the 6 s exercise down once its video plays; its end moves the flow on
    // instead of offering a next prescription.
    QVERIFY(v.m->waitForText("PRESCRIPTION", 8000));
    QVERIFY(v.shows("Ankle Circles"));
    QVERIFY(v.m->waitForText("Pause", 10000));
    r.screenshot("relief-prescription");
    QVERIFY(v.m->waitForText("TOE TOUCH", 20000));

    // The toe touch asked again: a fresh page, answered the same way; the answer is slow to
    // come back.
    QVERIFY(v.closeInfoSheet("relief-flow"));
    QCOMPARE(v.routes(), (QStringList{"relief", "relief-flow"}));
    QVERIFY(!v.shows("Confirm"));
    QVERIFY(v.tap("Toes"));
    r.proxy->delay(r.nextPagePath(), std::chrono::milliseconds(1500));
    QVERIFY(v.tap("Confirm"));
    QVERIFY(v.waitForItem("reliefFlowLoading", 1000));
    r.screenshot("relief-loading");

    QVERIFY(v.m->waitForText("Confirmation message", 8000));
    QVERIFY(v.shows("Based on user responses and re-assessments, giving option to go through another circuit or leave for now."));
    r.screenshot("relief-success");
    QCOMPARE(r.nextPageBodies(), (QStringList{
                                     R"({"current_node":0,"assessment_values":{}})",
                                     R"({"current_node":1,"assessment_values":{"6":"3"}})",
                                     R"({"current_node":6,"assessment_values":{"6":"3"}})",
                                     R"({"current_node":4,"assessment_values":{"6":"3"}})",
                                 }));
    // The answers went to the flow only.
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral("{}"));

    // The success page's two buttons change nothing.
    QVERIFY(v.tap("TRY ANOTHER MOVE"));
    QVERIFY(v.tap("LEAVE FOR NOW"));
    QTest::qWait(300);
    QVERIFY(v.shows("Confirmation message"));
    QCOMPARE(v.routes(), (QStringList{"relief", "relief-flow"}));
    QCOMPARE(v.m->ui->closes, 0);
    QCOMPARE(r.nextPageBodies().size(), 4);

    QVERIFY(v.tap("Close"));
    QTRY_COMPARE(v.m->ui->closes, 1);
    QCOMPARE(v.m->received.size(), 1);
}

void TestReliefUi::twoSidedHandsOverTheLeftValue_data()
{
    sizeRows();
}

// Flow 2 opens on the two-sided neck rotation; its first "Confirm Side" moves the flow on, here
// to the infographic, which only the back button leaves.
void TestReliefUi::twoSidedHandsOverTheLeftValue()
{
    QFETCH(QSize, size);
    ReliefVisit r(QStringLiteral("relief-neck-%1").arg(size.height()), size, 2);
    QVERIFY2(r.ready(), qPrintable(r.v.backend.errors()));
    Visit& v = r.v;
    QVERIFY(v.tap("GET STARTED"));
    QVERIFY(v.closeInfoSheet("relief-flow"));
    QVERIFY(v.tap("Chin in line with the shoulder"));
    QVERIFY(v.tap("Confirm Side"));

    QVERIFY(v.m->waitForText("Infographic", 8000));
    QTest::qWait(300);
    QCOMPARE(v.m->inspector->texts(), (QStringList{"Back", "Infographic"}));
    r.screenshot("relief-infographic");
    QCOMPARE(r.nextPageBodies(), (QStringList{
                                     R"({"current_node":0,"assessment_values":{}})",
                                     R"({"current_node":10,"assessment_values":{"3":"3"}})",
                                 }));
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral("{}"));

    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("relief"));
    // Coming back shows where the user left off.
    QVERIFY(v.tap("GET STARTED"));
    QVERIFY(v.m->waitForText("Infographic", 8000));
    QCOMPARE(r.nextPageBodies().size(), 2);
}

void TestReliefUi::failedFlowStaysFailed_data()
{
    sizeRows();
}

// Flow 99 does not exist: the error screen, "GO BACK" to the welcome page, and the same error
// on the way in again, without asking again.
void TestReliefUi::failedFlowStaysFailed()
{
    QFETCH(QSize, size);
    ReliefVisit r(QStringLiteral("relief-none-%1").arg(size.height()), size, 99);
    QVERIFY2(r.ready(), qPrintable(r.v.backend.errors()));
    Visit& v = r.v;
    QVERIFY(v.tap("GET STARTED"));
    QVERIFY(v.m->waitForText("Something went wrong.", 8000));
    r.screenshot("relief-error");
    QVERIFY(v.tap("GO BACK"));
    QVERIFY(v.waitForTop("relief"));
    QVERIFY(v.tap("GET STARTED"));
    QVERIFY(v.waitForTop("relief-flow"));
    QVERIFY(v.m->waitForText("Something went wrong."));
    QCOMPARE(r.nextPageBodies().size(), 1);
}

void TestReliefUi::pageThatCannotBeShown_data()
{
    QTest::addColumn<QByteArray>("result");
    // The backend sends a page with every node; without one the flow cannot go on.
    QTest::newRow("node without page") << QByteArray(R"({"node_id": 5})");
    QTest::newRow("unknown assessment") << QByteArray(R"({"node_id": 5, "page": {"type": "Assessment", "id": 999}})");
    QTest::newRow("unknown exercise") << QByteArray(R"({"node_id": 5, "page": {"type": "Prescription", "id": 999}})");
}

// The error screen in place of the page; the flow does not move on, and "GO BACK" returns to
// the welcome page.
void TestReliefUi::pageThatCannotBeShown()
{
    QFETCH(QByteArray, result);
    TestHttpServer backend;
    backend.on("POST", "/api/v1/relief/4/next_page", TestReply::json(200, R"({"result": )" + result + "}"));
    backend.otherwise(TestReply::json(404, R"({"error": "not found"})"));
    OpenModule m;
    QVERIFY(m.getResult(
        QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "relief", "reliefId": 4})")
            .arg(backend.baseUrl())));
    QVERIFY(m.tapSettled("GET STARTED"));
    QVERIFY(m.waitForText("Something went wrong.", 8000));
    QVERIFY(m.tapSettled("GO BACK"));
    QVERIFY(m.waitForText("Welcome message"));
    QCOMPARE(m.module->navigator()->topName(), QStringLiteral("relief"));
    int nextPages = 0;
    for (const test::RecordedRequest& r : backend.requests())
        nextPages += r.path == QLatin1String("/api/v1/relief/4/next_page");
    QCOMPARE(nextPages, 1);
}

void TestReliefUi::throughTheStdioHost()
{
    ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    {
        StdioHost host(_cache.filePath("host-cache"));
        QVERIFY(host.open(backend.keys("relief-host", "relief")));
        QVERIFY(host.waitFor("apiKey & userId params are required"));
        QVERIFY(!host.run({{"command", "wait"}, {"text", "GET STARTED"}, {"timeout", 0}}));
    }
    StdioHost host(_cache.filePath("host-cache"));
    QVERIFY(host.open(backend.keys("relief-host", "relief", QStringLiteral("\"reliefId\":1"))));
    QVERIFY(host.waitFor("Welcome message"));
    QVERIFY(host.tap("GET STARTED"));
    QVERIFY(host.waitFor("TOE TOUCH"));
}

QTEST_MAIN(TestReliefUi)
