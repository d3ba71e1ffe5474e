// The navigation stack and the start-page table.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "tests/components/every_route.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;

namespace {
// Lists the route names from the bottom of the stack to the top, so a test can compare the whole
// stack in one check.
QStringList names(const Navigator& n)
{
    QStringList out;
    for (const Route& r : n.routes())
        out.append(r.name);
    return out;
}
} // namespace

// Covers the start-page table, the route definitions and the navigator's stack and signals. The
// class is declared in a .cpp file, so the generated .moc has to be included at the end for
// Q_OBJECT to link.
class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    void startPageTable_data()
    {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<QVariant>("assessmentId");
        QTest::addColumn<QVariant>("reliefId");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        // An invalid QVariant stands for an id that was not given, which keeps it apart from an id
        // of 0.
        const QVariant none;
        QTest::newRow("assessments") << "assessments" << none << none << "assessments" << QVariantMap{};
        QTest::newRow("assessment with id") << "assessment" << QVariant(12) << none << "assessment"
                                            << QVariantMap{{"assessmentId", 12}};
        // The other id is given here on purpose: a relief id must not be taken for the missing
        // assessment id. The relief row below mirrors this.
        QTest::newRow("assessment without id") << "assessment" << none << QVariant(3) << "empty-keys" << QVariantMap{};
        QTest::newRow("prescriptions") << "prescriptions" << none << none << "prescriptions" << QVariantMap{};
        QTest::newRow("session-builder") << "session-builder" << none << none << "session-builder" << QVariantMap{};
        QTest::newRow("minis") << "minis" << none << none << "minis" << QVariantMap{};
        QTest::newRow("workout opens the loading page") << "workout" << none << none << "buildr-session-loading" << QVariantMap{};
        QTest::newRow("dashboard") << "movement-health-dashboard" << none << none << "movement-health-dashboard" << QVariantMap{};
        QTest::newRow("relief with id") << "relief" << none << QVariant(2) << "relief" << QVariantMap{{"reliefId", 2}};
        QTest::newRow("relief without id") << "relief" << QVariant(2) << none << "empty-keys" << QVariantMap{};
        QTest::newRow("directory") << "directory" << none << none << "directory" << QVariantMap{};
        // A name that the start-page table does not accept falls back to the directory, and so do
        // a wrong case and an empty name.
        QTest::newRow("health-score is no start page") << "health-score" << none << none << "directory" << QVariantMap{};
        QTest::newRow("case matters") << "Assessments" << none << none << "directory" << QVariantMap{};
        QTest::newRow("empty") << "" << none << none << "directory" << QVariantMap{};
    }
    void startPageTable()
    {
        QFETCH(QString, startingPage);
        QFETCH(QVariant, assessmentId);
        QFETCH(QVariant, reliefId);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        // Turns a table cell into the optional argument: an invalid cell becomes nullopt, and
        // QVariant(12) becomes 12.
        const auto opt = [](const QVariant& v) { return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt; };
        const Route r = startRoute(startingPage, opt(assessmentId), opt(reliefId));
        QCOMPARE(r.name, route);
        QCOMPARE(r.arguments, arguments);
        QVERIFY(!r.isDialog);
    }

    // Rows of the route table copied without changing the name or the component.
    void routeNamesAndPagesAreDistinct()
    {
        QSet<QString> names;
        QSet<QString> pages;
        const QList<Route> routes = testing::everyRoute();
        for (const Route& route : routes) {
            // Checked before inserting, so the message names the second route of a clashing pair.
            QVERIFY2(!names.contains(route.name), qPrintable(route.name));
            QVERIFY2(!pages.contains(route.page), qPrintable(route.page));
            names.insert(route.name);
            pages.insert(route.page);
        }
    }

    void argumentsAreNamedAfterTheParameters()
    {
        // The two values differ, so swapped arguments would be noticed: 4 has to arrive as the
        // exercise id and 2 as the index.
        QCOMPARE(PrescriptionPage::route(4, 2).arguments, (QVariantMap{{"prescribedExerciseId", 4}, {"index", 2}}));
        const Route alert = ZafiAlertDialog::route("leave", "Leave?", "Sure?", "Stay", "Leave", QColor(Qt::red));
        QCOMPARE(alert.name, "leave"); // named by its opener
        QVERIFY(alert.isDialog);
        QCOMPARE(alert.arguments, (QVariantMap{{"title", "Leave?"},
                                               {"content", "Sure?"},
                                               {"confirmText", "Stay"},
                                               {"cancelText", "Leave"},
                                               {"colorActions", QColor(Qt::red)}}));
        // An invalid colour is not passed on: the dialog keeps the theme's.
        QVERIFY(!ZafiAlertDialog::route("leave", "", "", "", "", QColor()).arguments.contains("colorActions"));
    }

    void pushReplacePop()
    {
        Navigator nav(nullptr);
        QSignalSpy pushed(&nav, &Navigator::pagePushed);
        QSignalSpy replaced(&nav, &Navigator::pageReplaced);
        QSignalSpy popped(&nav, &Navigator::pagesPopped);
        nav.reset(DirectoryPage::route());
        // The first page cannot be popped, so an emptied stack is not something callers have to
        // handle.
        QVERIFY(!nav.canPop());
        QVERIFY(!nav.pop()); // the first page stays
        nav.push(AssessmentsPage::route());
        nav.push(AssessmentPage::route(3));
        // Replace swaps the top page and keeps the depth: the stack stays at three with id 4 in
        // place of 3, and it is reported through its own signal, not as a push.
        nav.replace(AssessmentPage::route(4));
        QCOMPARE(names(nav), (QStringList{"directory", "assessments", "assessment"}));
        QCOMPARE(nav.top()->arguments.value("assessmentId"), QVariant(4));
        // Two, not three: the initial reset is not reported as a push.
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(replaced.size(), 1);
        QVERIFY(nav.pop());
        // The signal carries the number of pages left, here three minus one. It being the first
        // entry also shows that the refused pop above sent nothing.
        QCOMPARE(popped.takeFirst().at(0).toInt(), 2);
        QVERIFY(nav.canPop());
    }

    void popUntilAndDialogs()
    {
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        nav.push(AssessmentsPage::route());
        nav.push(AssessmentPage::route(3));
        nav.push(AssessmentCompleteDialog::route({}));
        QCOMPARE(nav.dialogs()->rowCount(), 1);
        QSignalSpy popped(&nav, &Navigator::pagesPopped);
        nav.popUntil("assessments");
        QCOMPARE(names(nav), (QStringList{"directory", "assessments"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        // One signal for the whole jump, although a dialog and a page were closed; again it
        // carries the two pages that remain.
        QCOMPARE(popped.size(), 1);
        QCOMPARE(popped.first().at(0).toInt(), 2);

        // A name that is not on the stack pops down to the first page, never past it.
        nav.push(AssessmentPage::route(5));
        nav.popUntil("nowhere");
        QCOMPARE(names(nav), (QStringList{"directory"}));

        // Popping a dialog leaves the pages alone.
        nav.push(AssessmentInfoDialog::route({}));
        // Forgets the signal from the jump to the first page, so the zero below speaks only for
        // the dialog.
        popped.clear();
        QVERIFY(nav.pop());
        QCOMPARE(popped.size(), 0);
        QCOMPARE(nav.dialogs()->rowCount(), 0);
    }

    void replaceFromADialog()
    {
        // "Continue" in a completion dialog: the dialog closes, then the page is replaced.
        Navigator nav(nullptr);
        nav.reset(AssessmentsPage::route());
        nav.push(AssessmentPage::route(3));
        nav.push(AssessmentCompleteDialog::route({}));
        // The dialog has to be closed first, so that replace acts on the assessment page beneath
        // it. The list underneath is untouched.
        QVERIFY(nav.pop());
        nav.replace(AssessmentPage::route(4));
        QCOMPARE(names(nav), (QStringList{"assessments", "assessment"}));
        QCOMPARE(nav.top()->arguments.value("assessmentId"), QVariant(4));
    }

    // Every page and dialog of the table has its QML in the module; a route whose QML is missing
    // is refused with a critical log line and changes nothing.
    void everyRouteHasItsQml_data()
    {
        QTest::addColumn<Route>("route");
        // The rows come from the shared route list, so a route added there is checked here without
        // further work.
        for (const Route& r : testing::everyRoute())
            QTest::newRow(qPrintable(r.name)) << r;
    }
    void everyRouteHasItsQml()
    {
        QFETCH(Route, route);
        QCOMPARE(componentUrl(route), "qrc:/Zafi/" + route.page + ".qml");
    }
    void missingQmlIsRefused_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("page") << Route{"renamed", "RenamedPage", {}, false};
        QTest::newRow("dialog") << Route{"renamed", "RenamedDialog", {}, true};
        // A route's known name does not excuse its missing file.
        QTest::newRow("known name, missing page") << Route{"assessments", "RenamedAssessmentsPage", {}, false};
    }
    void missingQmlIsRefused()
    {
        QFETCH(Route, route);
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        // Created after the reset, so it records only what the three refused calls do.
        QSignalSpy changed(&nav, &Navigator::changed);
        const QRegularExpression says("route \"" + route.name + "\": its QML " + route.page + ".qml is not in the module");
        // Each ignoreMessage covers one message, hence one before each call. The test also fails
        // when an expected message never comes, so this checks the log line as well as silencing
        // it.
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.push(route);
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.replace(route);
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.reset(route);
        // Even the refused reset leaves the old page in place: the QML is checked before the stack
        // is touched, so a bad route cannot empty it.
        QCOMPARE(names(nav), (QStringList{"directory"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        QCOMPARE(changed.size(), 0);
    }

    void resetDropsEverything()
    {
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        nav.push(AssessmentsPage::route());
        nav.push(ZafiAlertDialog::route("d", {}, {}, {}, {}, {}));
        QSignalSpy reset(&nav, &Navigator::pagesReset);
        nav.reset(SessionsPage::route());
        QCOMPARE(names(nav), (QStringList{"minis"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        // A reset is reported once, however many pages and dialogs it closes.
        QCOMPARE(reset.size(), 1);
        QVERIFY(!nav.canPop());
    }
};

// A core application without a GUI is enough: routes are resolved to QML addresses, but no page is
// created or shown.
QTEST_GUILESS_MAIN(TestNavigator)
#include "test_navigator.moc"
