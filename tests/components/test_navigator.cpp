// The navigation stack and the start-page table.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;

namespace {
// Page names from the bottom of the stack up, so that a test can compare the whole stack with one
// list.
QStringList names(const Navigator& n)
{
    QStringList out;
    for (const Route& r : n.routes())
        out.append(r.name);
    return out;
}
} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private slots:
    // The ids travel as QVariant because an invalid variant can stand for "no id given"; the test
    // body turns them into optionals. The last two columns are the route name and the arguments
    // the start page must come out with.
    void startPageTable_data()
    {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<QVariant>("assessmentId");
        QTest::addColumn<QVariant>("reliefId");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        const QVariant none;
        QTest::newRow("assessments") << "assessments" << none << none << "assessments" << QVariantMap{};
        QTest::newRow("assessment with id") << "assessment" << QVariant(12) << none << "assessment"
                                            << QVariantMap{{"assessmentId", 12}};
        // The relief id is set here on purpose: an id meant for the other page must not stand in
        // for the missing assessment id. The relief row without its own id checks the same the
        // other way round.
        QTest::newRow("assessment without id") << "assessment" << none << QVariant(3) << "empty-keys" << QVariantMap{};
        QTest::newRow("prescriptions") << "prescriptions" << none << none << "prescriptions" << QVariantMap{};
        QTest::newRow("session-builder") << "session-builder" << none << none << "session-builder" << QVariantMap{};
        QTest::newRow("minis") << "minis" << none << none << "minis" << QVariantMap{};
        QTest::newRow("workout opens the loading page") << "workout" << none << none << "buildr-session-loading" << QVariantMap{};
        QTest::newRow("dashboard") << "movement-health-dashboard" << none << none << "movement-health-dashboard" << QVariantMap{};
        QTest::newRow("relief with id") << "relief" << none << QVariant(2) << "relief" << QVariantMap{{"reliefId", 2}};
        QTest::newRow("relief without id") << "relief" << QVariant(2) << none << "empty-keys" << QVariantMap{};
        QTest::newRow("directory") << "directory" << none << none << "directory" << QVariantMap{};
        // A name the route table does know, yet not one that may open the module, so it falls back
        // to the directory like an unknown name.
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
        // The validity check matters: toInt() on an invalid variant gives 0, so a missing id would
        // otherwise look like id 0. QVariant(12) becomes 12, an invalid one becomes nullopt.
        const auto opt = [](const QVariant& v) { return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt; };
        const Route r = startRoute(startingPage, opt(assessmentId), opt(reliefId));
        QCOMPARE(r.name, route);
        QCOMPARE(r.arguments, arguments);
        QVERIFY(!r.isDialog);
    }

    // Pins the route names as literals, since popUntil and the start-page table find pages by
    // these strings. A renamed route fails here first.
    void everyRouteHasItsName()
    {
        const QList<QPair<Route, QString>> table = {
            {DirectoryPage::route(), "directory"},
            {HealthDashboardPage::route(), "movement-health-dashboard"},
            {AssessmentsPage::route(), "assessments"},
            {AssessmentPage::route(1), "assessment"},
            {AssessmentSeriesPage::route(1), "assessment-series"},
            {PrescriptionsPage::route(), "prescriptions"},
            {PrescriptionPage::route(4, 2), "prescription"},
            {SessionBuilderPage::route(), "session-builder"},
            {SessionLoadingPage::route(), "buildr-session-loading"},
            {SessionDetailsPage::route(), "buildr-session-overview"},
            {SessionExercisesPage::route(), "workout-session-screen"},
            {SessionsPage::route(), "minis"},
            {HealthScorePage::route(), "health-score"},
            {ReliefPage::route(1), "relief"},
            {ReliefFlowPage::route(1), "relief-flow"},
            {ErrorEmptyKeysPage::route(), "empty-keys"},
        };
        // Collects the QML page of each route. Two routes sharing a page would collapse into one
        // entry, leaving the set smaller than the 16 rows of the table.
        QSet<QString> seen;
        for (const auto& [route, name] : table) {
            QCOMPARE(route.name, name);
            seen.insert(route.page);
        }
        QCOMPARE(seen.size(), table.size()); // one page each
        // Both parameters are numbers, so swapping them would still compile; the check makes sure
        // 4 lands under prescribedExerciseId and 2 under index.
        QCOMPARE(PrescriptionPage::route(4, 2).arguments, (QVariantMap{{"prescribedExerciseId", 4}, {"index", 2}}));
    }

    void pushReplacePop()
    {
        // The spies are connected before the first reset, so they see the whole life of the stack.
        // The later count of two pushes therefore also shows that reset does not report itself as
        // a push.
        Navigator nav(nullptr);
        QSignalSpy pushed(&nav, &Navigator::pagePushed);
        QSignalSpy replaced(&nav, &Navigator::pageReplaced);
        QSignalSpy popped(&nav, &Navigator::pagesPopped);
        nav.reset(DirectoryPage::route());
        QVERIFY(!nav.canPop());
        QVERIFY(!nav.pop()); // the first page stays
        nav.push(AssessmentsPage::route());
        nav.push(AssessmentPage::route(3));
        // Swaps the top page in place: the stack stays three pages deep and only the argument
        // changes from 3 to 4, reported by pageReplaced and not by pagePushed.
        nav.replace(AssessmentPage::route(4));
        QCOMPARE(names(nav), (QStringList{"directory", "assessments", "assessment"}));
        QCOMPARE(nav.top()->arguments.value("assessmentId"), QVariant(4));
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(replaced.size(), 1);
        QVERIFY(nav.pop());
        // The signal carries the number of pages left, here 2 of 3. As this is the first entry in
        // the spy, it also shows that the refused pop on the single page above emitted nothing.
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
        // Dialogs are counted in a model of their own, which is why the tests check it next to the
        // page names.
        QCOMPARE(nav.dialogs()->rowCount(), 1);
        QSignalSpy popped(&nav, &Navigator::pagesPopped);
        // One call closes the dialog and the assessment page together. It must emit a single
        // pagesPopped with the 2 pages that remain, not one signal per closed entry.
        nav.popUntil("assessments");
        QCOMPARE(names(nav), (QStringList{"directory", "assessments"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        QCOMPARE(popped.size(), 1);
        QCOMPARE(popped.first().at(0).toInt(), 2);

        // A name that is not on the stack pops down to the first page, never past it.
        nav.push(AssessmentPage::route(5));
        nav.popUntil("nowhere");
        QCOMPARE(names(nav), (QStringList{"directory"}));

        // Popping a dialog leaves the pages alone.
        nav.push(AssessmentInfoDialog::route({}));
        // The two popUntil calls above have already filled the spy, so it is emptied to count only
        // what closing the dialog emits.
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
        // Takes off the dialog only. Were the page removed too, the replace below would hit
        // "assessments" and leave a single page instead of two.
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
        for (const Route& r : {DirectoryPage::route(),
                               HealthDashboardPage::route(),
                               AssessmentsPage::route(),
                               AssessmentPage::route(1),
                               AssessmentSeriesPage::route(1),
                               PrescriptionsPage::route(),
                               PrescriptionPage::route(4, 2),
                               SessionBuilderPage::route(),
                               SessionLoadingPage::route(),
                               SessionDetailsPage::route(),
                               SessionExercisesPage::route(),
                               SessionsPage::route(),
                               HealthScorePage::route(),
                               ReliefPage::route(1),
                               ReliefFlowPage::route(1),
                               ErrorEmptyKeysPage::route(),
                               AlertDialog::route("leave", {}),
                               AssessmentCompleteDialog::route({}),
                               AssessmentInfoDialog::route({}),
                               AssessmentSeriesCompleteDialog::route("n", "t"),
                               PrescriptionPreviewDialog::route(0, {}),
                               ExerciseVideoDialog::route("n", "v"),
                               AudioSettingsDialog::route(AudioSettingsKind::Workouts)})
            QTest::newRow(qPrintable(r.name)) << r;
    }
    // The URL is built from route.page, not from route.name, so a page file and its route have to
    // be renamed together.
    void everyRouteHasItsQml()
    {
        QFETCH(Route, route);
        QCOMPARE(componentUrl(route), "qrc:/Zafi/" + route.page + ".qml");
    }
    void missingQmlIsRefused_data()
    {
        QTest::addColumn<Route>("route");
        // The last value is isDialog: false sends the route to the page stack, while dialogRoute
        // in the next row builds one for the dialogs. Both paths have to refuse a missing file.
        QTest::newRow("page") << Route{"renamed", "RenamedPage", {}, false};
        QTest::newRow("dialog") << dialogRoute("renamed", "RenamedDialog");
        // A route's known name does not excuse its missing file.
        QTest::newRow("known name, missing page") << Route{"assessments", "RenamedAssessmentsPage", {}, false};
    }
    void missingQmlIsRefused()
    {
        QFETCH(Route, route);
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        // Created after the valid reset, so that it counts only what the three refused calls emit.
        QSignalSpy changed(&nav, &Navigator::changed);
        // The log line has to name both the route and the missing file; a message lacking either
        // does not match.
        const QRegularExpression says("route \"" + route.name + "\": its QML " + route.page + ".qml is not in the module");
        // An ignored message covers one occurrence, and the test fails if it never arrives. It is
        // therefore announced again before each call, which proves that push, replace and reset
        // each log the refusal.
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.push(route);
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.replace(route);
        QTest::ignoreMessage(QtCriticalMsg, says);
        nav.reset(route);
        // Even the refused reset must leave the old stack standing; clearing it before checking
        // the new route would leave no page at all.
        QCOMPARE(names(nav), (QStringList{"directory"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        QCOMPARE(changed.size(), 0);
    }

    void resetDropsEverything()
    {
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        nav.push(AssessmentsPage::route());
        nav.push(AlertDialog::route("d", {}));
        // Connected after the first reset, so the single signal expected below belongs to the
        // second one.
        QSignalSpy reset(&nav, &Navigator::pagesReset);
        nav.reset(SessionsPage::route());
        QCOMPARE(names(nav), (QStringList{"minis"}));
        QCOMPARE(nav.dialogs()->rowCount(), 0);
        QCOMPARE(reset.size(), 1);
        // The new page is now the first one, so there is nothing beneath it to go back to.
        QVERIFY(!nav.canPop());
    }
};

// Runs on a QCoreApplication without a GUI, so the cases check route data, stack contents and
// signals, and show no page.
QTEST_GUILESS_MAIN(TestNavigator)
#include "test_navigator.moc"
