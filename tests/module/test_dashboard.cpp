// The movement health dashboard as the host configures it: which tiles show, what they open.
#include "test_dashboard.h"

#include <QPointer>
#include <QTest>

#include "test_dashboard_support.h"
#include "zafi_components/src/navigation/navigator.h"

using namespace zafi;
using namespace zafi::testing;

namespace {
// The header is one text with a line break in it, and waitForText is given it in that form.
const QString kHeader = QStringLiteral("Movement\nHealth Dashboard");
// The titles stand in the order the dashboard shows its tiles. The tests compare whole lists, so
// changing the order here changes what they expect.
const QStringList kTitles{"Assessments", "Prescriptions", "Session Builder", "Your Sessions", "zafi Health Score"};

// A module showing the dashboard for keys with this extra text.
void openDashboard(OpenModule& m, const QString& extra = {})
{
    // The extra text goes into the keys' JSON as it is, so it has to begin with a comma, as the
    // callers' texts do.
    QVERIFY(m.getResult(pageKeys("movement-health-dashboard", "http://127.0.0.1:9", extra)));
    QVERIFY(m.waitForText(kHeader));
    QCOMPARE(m.module->navigator()->topName(), QStringLiteral("movement-health-dashboard"));
}
} // namespace

void TestDashboard::tileRule_data()
{
    // The text is raw JSON, so "null" and an empty string are different cases: the first sends the
    // member with a null value, the second leaves it out.
    QTest::addColumn<QString>("items"); // the "dashboard_items" member, or empty for none
    QTest::addColumn<QStringList>("tiles");
    QTest::newRow("absent: all five") << QString() << kTitles;
    QTest::newRow("null: all five") << "null" << kTitles;
    QTest::newRow("empty") << "[]" << QStringList();
    // The host's list only selects tiles and does not arrange them: "health-score" is named first
    // but still shows last.
    QTest::newRow("table order, not list order")
        << R"(["health-score", "assessments"])" << QStringList{"Assessments", "zafi Health Score"};
    QTest::newRow("all five reversed") << R"(["health-score", "minis", "session-builder", "prescriptions", "assessments"])"
                                       << kTitles;
    QTest::newRow("twice gives one tile") << R"(["minis", "minis"])" << QStringList{"Your Sessions"};
    // Names have to match exactly, including case. When none does, no tile shows, which differs
    // from a missing list, where all five do.
    QTest::newRow("unknown and wrong case ignored") << R"(["relief", "Assessments", "Minis"])" << QStringList();
    QTest::newRow("middle two") << R"(["session-builder", "prescriptions", "workout"])"
                                << QStringList{"Prescriptions", "Session Builder"};
}

void TestDashboard::tileRule()
{
    QFETCH(QString, items);
    QFETCH(QStringList, tiles);
    OpenModule m;
    // With items "null" this adds a "dashboard_items" member holding null; with empty items
    // nothing at all is added.
    openDashboard(m, items.isEmpty() ? QString() : QStringLiteral(R"(, "dashboard_items": )") + items);
    // The lists are compared in order, so this checks the sequence of the tiles as well as which
    // ones show.
    QTRY_COMPARE(textsAmong(m, kTitles), tiles);
    // The header and its close button are there whatever the items.
    QVERIFY(m.inspector->texts().contains("Close"));
}

void TestDashboard::tilesOpenTheirPages_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("route");
    QTest::newRow("assessments") << "Assessments"
                                 << "assessments";
    QTest::newRow("prescriptions") << "Prescriptions"
                                   << "prescriptions";
    QTest::newRow("session builder") << "Session Builder"
                                     << "session-builder";
    // Title and route need not resemble each other: the tile "Your Sessions" opens "minis", which
    // is also its name in "dashboard_items".
    QTest::newRow("minis") << "Your Sessions"
                           << "minis";
    QTest::newRow("health score") << "zafi Health Score"
                                  << "health-score";
}

void TestDashboard::tilesOpenTheirPages()
{
    QFETCH(QString, title);
    QFETCH(QString, route);
    OpenModule m;
    openDashboard(m);
    Navigator& nav = *m.module->navigator();
    QVERIFY(m.inspector->tap(title));
    // The route is compared without waiting, so the push has to happen within the tap itself.
    QCOMPARE(nav.topName(), route);
    QCOMPARE(nav.depth(), 2); // pushed above the dashboard, so back returns to it
    QVERIFY(nav.pop());
    QVERIFY(m.waitForText(title));
    QCOMPARE(nav.topName(), QStringLiteral("movement-health-dashboard"));
}

void TestDashboard::newItemsRebuildTilesInPlace()
{
    OpenModule m;
    openDashboard(m);
    QTRY_COMPARE(textsAmong(m, kTitles), kTitles);
    // A QPointer turns null when its object is destroyed. A page that was rebuilt could therefore
    // not pass the comparisons below, even at the same address.
    const QPointer<QQuickItem> page = pageItem(m, "movement-health-dashboard");
    QVERIFY(page);

    // Same start page, new items: the tiles follow, the page stays (no restart).
    QVERIFY(m.getResult(pageKeys("movement-health-dashboard", "http://127.0.0.1:9", R"(, "dashboard_items": ["minis"])")));
    QTRY_COMPARE(textsAmong(m, kTitles), QStringList{"Your Sessions"});
    // A depth of 1 shows that the keys did not push a second dashboard above the first.
    QCOMPARE(m.module->navigator()->depth(), 1);
    QCOMPARE(pageItem(m, "movement-health-dashboard"), page.data());

    // Other keys change, the items do not: the tiles stay as they are.
    QVERIFY(m.getResult(pageKeys("movement-health-dashboard", "http://127.0.0.1:9",
                                 R"(, "dashboard_items": ["minis"], "primaryColor": "#112233")")));
    // Compared at once and not polled, since the tiles should not have changed in the meantime.
    QCOMPARE(textsAmong(m, kTitles), QStringList{"Your Sessions"});
    QCOMPARE(pageItem(m, "movement-health-dashboard"), page.data());
}

void TestDashboard::closeButtonLeavesTheModule()
{
    OpenModule m;
    openDashboard(m);
    QVERIFY(m.inspector->tap("Close"));
    QTRY_COMPARE(m.received.size(), 1);
    QTRY_COMPARE(m.ui->closes, 1); // once the host has the report
    // The report is JSON text that begins with the assessments started, here 0 because no
    // assessment was opened.
    QVERIFY(m.received.first().startsWith(QStringLiteral(R"({"assessmentsStarted":0)")));
}

void TestDashboard::iconTint_data()
{
    QTest::addColumn<QString>("colors");
    // The colour reaches the icon's address in lower case and without its "#": "#FF0000" gives
    // "?color=ff0000".
    QTest::addColumn<QString>("query"); // expected end of every icon's source ("" for none)
    QTest::newRow("unset: own colours") << R"({})" << QString();
    QTest::newRow("set: tinted") << R"({"dashboard_icons_color": "#FF0000"})"
                                 << "?color=ff0000";
}

void TestDashboard::iconTint()
{
    QFETCH(QString, colors);
    QFETCH(QString, query);
    OpenModule m;
    openDashboard(m, QStringLiteral(R"(, "theme": {"colors": %1})").arg(colors));
    const QStringList icons{"icon_assessments.svg", "icon_prescriptions.svg", "icon_buildr.svg", "icon_minis.svg",
                            "icon-health-score.svg"};
    QStringList seen;
    // Walks through all items of the view. An item without a "source" property gives an empty
    // string, which matches none of the icons.
    for (QQuickItem* item : allItems(m.module->view()->contentItem())) {
        const QString source = item->property("source").toString();
        for (const QString& icon : icons)
            if (source.startsWith(QStringLiteral("image://icon/assets/") + icon)) {
                // The icon is found by the start of its address and then compared as a whole, so a
                // missing colour or an unexpected one fails here.
                seen.append(icon);
                QCOMPARE(source, QStringLiteral("image://icon/assets/") + icon + query);
            }
    }
    // Without this count the test would pass if no icon were found. Five matches are expected, one
    // for each name in the list.
    QCOMPARE(seen.size(), icons.size());
}

void TestDashboard::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hideDropShadow");
    // Two sizes, each with and without shadows, make four rows, named for example "390x844 hidden
    // shadows".
    for (const QSize size : {QSize(390, 844), QSize(375, 667)})
        for (const bool hide : {false, true})
            QTest::addRow("%dx%d%s", size.width(), size.height(), hide ? " hidden shadows" : "") << size << hide;
}

void TestDashboard::screenshots()
{
    QFETCH(QSize, size);
    QFETCH(bool, hideDropShadow);
    OpenModule m(size);
    openDashboard(m, shadowTheme(hideDropShadow));
    // Hiding the shadows must leave none at all, while the normal look only needs a minimum, so
    // further shadowed items do not break the test.
    if (hideDropShadow)
        QCOMPARE(shadowsShown(m), 0);
    else
        QVERIFY(shadowsShown(m) >= 6); // the close button, tiles and icon circles
    // The two looks are saved under different names, so one does not replace the other. An empty
    // result counts as a failure.
    QVERIFY(!m.screenshot(hideDropShadow ? "dashboard-noshadow" : "dashboard").isEmpty());
}

QTEST_MAIN(TestDashboard)
