// Every page and dialog of the route table, opened from its route by the real module offscreen:
// each argument of the route reaches the page as a property the page declares, with the value
// (and so the type) the route gave it.
#include <QQuickItem>
#include <QTest>

#include "tests/components/every_route.h"
#include "tests/components/route_opener.h"
#include "tests/support/ui_fixture.h"

using namespace zafi;
using zafi::testing::OpenModule;
using zafi::testing::openRoute;

namespace {

// What the root view sets on a route's page or dialog: its arguments and its route name.
QVariantMap initialProperties(const Route& route)
{
    QVariantMap properties = route.arguments;
    properties.insert(QStringLiteral("routeName"), route.name);
    return properties;
}

// A `var` property hands back what QML made of the value.
QVariant plain(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// Each property the page does not declare, or holds with another value than it was given (a
// property of another type converts it: "3" into an int is 3, no longer "3").
QStringList argumentFaults(const QObject* page, const QVariantMap& properties)
{
    QStringList faults;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (page->metaObject()->indexOfProperty(it.key().toUtf8().constData()) < 0) {
            faults.append(it.key() + QStringLiteral(": not declared"));
            continue;
        }
        const QVariant held = plain(page->property(it.key().toUtf8().constData()));
        if (held.metaType() != it.value().metaType() || held != it.value())
            faults.append(it.key() + QStringLiteral(": given ") + QDebug::toString(it.value()) + QStringLiteral(", holds ") +
                          QDebug::toString(held));
    }
    return faults;
}

} // namespace

class TestRoutesUi : public QObject {
    Q_OBJECT
private slots:
    void everyRouteOpensWithItsArguments_data()
    {
        QTest::addColumn<Route>("route");
        for (const Route& route : testing::everyRoute())
            QTest::newRow(qPrintable(route.name)) << route;
    }
    void everyRouteOpensWithItsArguments()
    {
        QFETCH(Route, route);
        OpenModule m;
        QVERIFY(m.waitForText("Powered by"));
        QQuickItem* page = openRoute(m, route);
        QVERIFY(page);
        // The component of the route, not a stand-in ("AssessmentPage_QMLTYPE_12").
        QVERIFY2(QString::fromLatin1(page->metaObject()->className()).startsWith(route.page + QLatin1Char('_')),
                 page->metaObject()->className());
        const QStringList faults = argumentFaults(page, initialProperties(route));
        QVERIFY2(faults.isEmpty(), qPrintable(route.page + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }

    // The check above finds a route that names an argument the page lacks, or gives it a value
    // of another type than the page declares.
    void faultyArgumentsAreFound_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("fault");
        QTest::newRow("misspelt") << Route{"assessment", "AssessmentPage", {{"assessmentID", 3}}, false}
                                  << "assessmentID: not declared";
        QTest::newRow("text for a number") << Route{"assessment", "AssessmentPage", {{"assessmentId", "3"}}, false}
                                           << "assessmentId: given QVariant(QString, \"3\"), holds QVariant(int, 3)";
        QTest::newRow("dialog") << Route{"exercise-video", "ExerciseVideoDialog", {{"title", "Squat"}}, true}
                                << "title: not declared";
    }
    void faultyArgumentsAreFound()
    {
        QFETCH(Route, route);
        QFETCH(QString, fault);
        OpenModule m;
        QVERIFY(m.waitForText("Powered by"));
        QQuickItem* page = openRoute(m, route);
        QVERIFY(page);
        QCOMPARE(argumentFaults(page, initialProperties(route)), QStringList{fault});
    }
};

QTEST_MAIN(TestRoutesUi)
#include "test_routes_ui.moc"
