// The module shell as a host sees it: first page, restart on a new start page, the exit.
#include "test_module_ui.h"
#include <QTest>

#include "tests/support/ui_fixture.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;
using zafi::testing::OpenModule;

namespace {
const char* kKeys = R"({"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u", "startingPage": "%1"%2})";
QString keys(const QString& page, const QString& extra = {})
{
    return QString::fromUtf8(kKeys).arg(page, extra);
}
} // namespace

void TestModuleUi::firstPagesAtBothSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestModuleUi::firstPagesAtBothSizes()
{
    QFETCH(QSize, size);
    OpenModule m(size);
    // Before any keys: the directory, with its close button.
    QVERIFY(m.waitForText("Test your moves"));
    QVERIFY(m.waitForText("Close"));
    m.screenshot("first-page-directory");

    QVERIFY(m.getResult(keys("assessment")));
    QVERIFY(m.waitForText("apiKey & userId params are required"));
    QVERIFY(!m.inspector->texts().contains("Close")); // no controls on that page
    m.screenshot("empty-keys");
}

void TestModuleUi::newStartPageRestartsNavigation()
{
    OpenModule m;
    QVERIFY(m.waitForText("Test your moves"));
    Navigator& nav = *m.module->navigator();
    nav.push(AssessmentsPage::route());
    QCOMPARE(nav.depth(), 2);
    QVERIFY(m.getResult(keys("directory")));
    QCOMPARE(nav.depth(), 2); // same start page: the pages stay

    QVERIFY(m.getResult(keys("minis")));
    QVERIFY(m.waitForText("Back")); // the pre-made sessions (loading or failed: no backend here)
    QCOMPARE(nav.depth(), 1);
    QCOMPARE(nav.topName(), QStringLiteral("minis"));
    QVERIFY(!m.inspector->texts().contains("Test your moves"));

    // Only the id changes: the open page is left as it is.
    QVERIFY(m.getResult(keys("assessment", R"(, "assessmentId": 12)")));
    QCOMPARE(nav.topName(), QStringLiteral("assessment"));
    QCOMPARE(nav.top()->arguments.value("assessmentId"), QVariant(12));
    QVERIFY(m.getResult(keys("assessment", R"(, "assessmentId": 13)")));
    QCOMPARE(nav.top()->arguments.value("assessmentId"), QVariant(12));
}

void TestModuleUi::closeButtonReportsAndCloses()
{
    OpenModule m;
    QVERIFY(m.waitForText("Close"));
    QVERIFY(m.inspector->tap("Close"));
    QTRY_COMPARE(m.received.size(), 1);
    QTRY_COMPARE(m.ui->closes, 1); // once the host has the report
    QCOMPARE(
        m.received.first(),
        QStringLiteral(
            R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":0,"workoutsCompleted":0})"));
}

QTEST_MAIN(TestModuleUi)
