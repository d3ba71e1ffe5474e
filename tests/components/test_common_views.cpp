// The rules of the common views that live in C++: the accordion's open panel, the tile list's
// open tiles, and how a dialog route closes and reports.
#include <QSignalSpy>
#include <QTest>

#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/common_widgets/expanded_tile_list_model.h"
#include "zafi_components/src/common_widgets/expansion_panel_selection.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;

namespace {
QStringList calls(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& c : spy)
        out.append(QStringLiteral("%1:%2").arg(c.at(0).toInt()).arg(c.at(1).toBool() ? "open" : "closed"));
    return out;
}
// One press a step; "2" presses panel 2 of the panel values in force.
struct Step {
    QList<int> values;
    int index;
};
} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestCommonViews : public QObject {
    Q_OBJECT
private slots:
    void panelPresses_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QVariant>("open"); // the open value, or invalid for none
        const QList<int> abc{1, 2, 3};
        QTest::newRow("first press opens") << QList<Step>{{abc, 0}} << QStringList{"0:open"} << QVariant(1);
        QTest::newRow("pressing the open panel closes it")
            << QList<Step>{{abc, 0}, {abc, 0}} << QStringList{"0:open", "0:closed"} << QVariant();
        QTest::newRow("another panel closes the open one first")
            << QList<Step>{{abc, 0}, {abc, 2}} << QStringList{"0:open", "0:closed", "2:open"} << QVariant(3);
        QTest::newRow("three in a row") << QList<Step>{{abc, 0}, {abc, 1}, {abc, 2}}
                                        << QStringList{"0:open", "0:closed", "1:open", "1:closed", "2:open"} << QVariant(3);
        QTest::newRow("panels are matched by value after a redraw")
            << QList<Step>{{abc, 1}, {{2, 9}, 0}} << QStringList{"1:open", "0:closed"} << QVariant();
        QTest::newRow("the open panel moved: its new place is reported")
            << QList<Step>{{abc, 0}, {{3, 1, 2}, 0}} << QStringList{"0:open", "1:closed", "0:open"} << QVariant(3);
        QTest::newRow("panels sharing a value close together")
            << QList<Step>{{{5, 5, 6}, 0}, {{5, 5, 6}, 2}} << QStringList{"0:open", "0:closed", "1:closed", "2:open"}
            << QVariant(6);
        QTest::newRow("a press outside the list does nothing") << QList<Step>{{abc, 3}, {abc, -1}} << QStringList{} << QVariant();
    }
    void panelPresses()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, expected);
        QFETCH(QVariant, open);
        ExpansionPanelSelection s;
        QSignalSpy spy(&s, &ExpansionPanelSelection::expansion);
        QVERIFY(!s.hasOpenPanel()); // no panel is open at first
        for (const Step& step : steps)
            s.press(step.values, step.index);
        QCOMPARE(calls(spy), expected);
        QCOMPARE(s.hasOpenPanel(), open.isValid());
        if (open.isValid()) {
            QCOMPARE(s.openValue(), open.toInt());
            QVERIFY(s.isExpanded(open.toInt()));
        }
    }

    void tileTaps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxOpened");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<bool>>("expanded");
        QTest::addColumn<QList<int>>("opened"); // in opening order
        QTest::newRow("a tap opens") << 3 << 1 << QList<int>{0} << QList<bool>{true, false, false} << QList<int>{0};
        QTest::newRow("opening tile 2 closes tile 0")
            << 3 << 1 << QList<int>{0, 2} << QList<bool>{false, false, true} << QList<int>{2};
        QTest::newRow("tapping the open tile leaves none open")
            << 3 << 1 << QList<int>{0, 0} << QList<bool>{false, false, false} << QList<int>{};
        QTest::newRow("open, close, open another")
            << 3 << 1 << QList<int>{1, 1, 2} << QList<bool>{false, false, true} << QList<int>{2};
        QTest::newRow("two may be open; a third closes the last opened")
            << 4 << 2 << QList<int>{0, 1, 3} << QList<bool>{true, false, false, true} << QList<int>{0, 3};
        QTest::newRow("a tap outside the list does nothing")
            << 2 << 1 << QList<int>{5} << QList<bool>{false, false} << QList<int>{};
    }
    void tileTaps()
    {
        QFETCH(int, count);
        QFETCH(int, maxOpened);
        QFETCH(QList<int>, taps);
        QFETCH(QList<bool>, expanded);
        QFETCH(QList<int>, opened);
        ExpandedTileListModel list;
        list.setItemCount(count);
        list.setMaxOpened(maxOpened);
        list.create();
        for (int i : taps) {
            // What a tile does: toggle its controller, then run the list's handler.
            if (ExpandedTileController* c = list.controller(i))
                c->toggle();
            list.tileTapped(i);
        }
        QList<bool> states;
        for (int i = 0; i < list.count(); ++i)
            states.append(list.controller(i)->isExpanded());
        QCOMPARE(states, expanded);
        QCOMPARE(list.openedIndexes(), opened);
    }

    void tileControllersAreMadeOnce()
    {
        ExpandedTileListModel list;
        list.setItemCount(2);
        QCOMPARE(list.count(), 0);
        list.create();
        ExpandedTileController* first = list.controller(0);
        list.setItemCount(5);
        list.create();
        QCOMPARE(list.count(), 2); // a list with another count must be a new list
        QCOMPARE(list.controller(0), first);
        QVERIFY(!list.controller(2));

        // A collapse from outside notifies too, and the tile state follows the controller.
        QSignalSpy changed(first, &ExpandedTileController::changed);
        first->collapse();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!first->isExpanded());
    }

    void dialogsCloseOnlyThemselves()
    {
        Navigator nav(nullptr);
        nav.reset(DirectoryPage::route());
        DialogResults& results = DialogResults::of(nav);
        QCOMPARE(&DialogResults::of(nav), &results); // one per navigator
        QSignalSpy closed(&results, &DialogResults::closed);

        nav.push(ZafiAlertDialog::route("leave", {}, {}, {}, {}, {}));
        QVERIFY(!results.close("other", "confirm")); // not the dialog on top
        QCOMPARE(nav.depth(), 2);
        QVERIFY(closed.isEmpty());

        QVERIFY(results.close("leave", "confirm"));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toString(), QStringLiteral("leave"));
        QCOMPARE(closed.at(0).at(1).toString(), QStringLiteral("confirm"));

        // A second close of the same dialog (a double tap) neither pops the page nor reports.
        QVERIFY(!results.close("leave"));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(closed.size(), 1);

        // A covered dialog is not closed from below; a page of the same name is no dialog.
        nav.push(ZafiAlertDialog::route("a", {}, {}, {}, {}, {}));
        nav.push(ZafiAlertDialog::route("b", {}, {}, {}, {}, {}));
        QVERIFY(!results.close("a"));
        QVERIFY(results.close("b"));
        QVERIFY(results.close("a"));
        QVERIFY(!results.close("directory"));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(closed.at(1).at(1), QVariant(false)); // the default result
    }
};

QTEST_MAIN(TestCommonViews)
#include "test_common_views.moc"
