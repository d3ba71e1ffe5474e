// The common views as a page shows them: the module opened offscreen with the gallery page of
// tests/components/qml pushed as a route.
#include "test_common_views_ui.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/accessible_layer.h"
#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;
using zafi::testing::OpenModule;

namespace {

// The section travels as a route argument and turns up as the page's section property, which
// openSection compares to know that the right gallery is showing.
Route gallery(const QString& section)
{
    return Route{QStringLiteral("gallery"), QStringLiteral("CommonViewsGallery"), {{"section", section}}, false};
}

// The switch replaces %1 as a bare true or false, so the JSON holds a boolean and not a string.
// Two calls with different arguments differ in the theme alone, which lets a test attribute what
// changes on the page to the switch.
QString keys(bool hideDropShadow)
{
    return QString::fromUtf8(R"({"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u",
        "startingPage": "directory", "theme": {"colors": {"hide_drop_shadow": %1}}})")
        .arg(hideDropShadow ? "true" : "false");
}

// The gallery page on top of the stack (the page stack keeps covered pages alive).
QQuickItem* topGallery(OpenModule& m)
{
    // Stays null while no gallery is visible; openSection relies on that to tell that the module
    // was just opened.
    QQuickItem* found = nullptr;
    const QList<QQuickItem*> all = m.module->view()->rootObject()->findChildren<QQuickItem*>(QStringLiteral("gallery"));
    // Covered galleries share the object name, so visibility has to tell them apart. There is no
    // early exit: if two are visible, as during a transition, the last one in search order wins.
    for (QQuickItem* g : all)
        if (g->isVisible())
            found = g;
    return found;
}

// Pushes the gallery section over what is shown (or starts the stack on it) and waits until
// its page transition is over, so that taps land where things are.
[[nodiscard]] bool openSection(OpenModule& m, const QString& section, bool asFirstPage = false)
{
    // A module just opened shows its directory first.
    if (!topGallery(m) && !m.waitForText(QStringLiteral("Powered by")))
        return false;
    if (asFirstPage)
        m.module->navigator()->reset(gallery(section));
    else
        m.module->navigator()->push(gallery(section));
    QObject* pages = nullptr;
    for (QQuickItem* item : m.module->view()->rootObject()->findChildren<QQuickItem*>())
        if (item->objectName() == QLatin1String("pageStack"))
            pages = item;
    if (!pages)
        return false;
    QElapsedTimer t;
    t.start();
    while (!(topGallery(m) && topGallery(m)->property("section").toString() == section && !pages->property("busy").toBool())) {
        if (t.elapsed() > 5000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Goes by the shown property and not by the items' existence, since a shadow item can be there
// with its shadow switched off. Needs a visible gallery, so call it after openSection has
// succeeded.
QList<QQuickItem*> shownShadows(OpenModule& m)
{
    QList<QQuickItem*> out;
    QQuickItem* page = topGallery(m);
    for (QQuickItem* s : page->findChildren<QQuickItem*>(QStringLiteral("zafiShadow")))
        if (s->property("shown").toBool())
            out.append(s);
    return out;
}

// Takes the first visible text that equals the given one exactly. Without a match the result is a
// default Found, so check its item before relying on the position.
Inspector::Found find(OpenModule& m, const QString& text)
{
    for (const Inspector::Found& f : m.inspector->visibleTexts())
        if (f.text == text)
            return f;
    return {};
}

// The alert a page shows before leaving unfinished work.
void pushLeaveDialog(Navigator& nav)
{
    nav.push(ZafiAlertDialog::route(QStringLiteral("leave"), QStringLiteral("Leave without finishing?"),
                                    QStringLiteral("If you leave now, your responses won't be saved."),
                                    QStringLiteral("Stay and Finish"), QStringLiteral("Leave Anyway"), QColor()));
}

// What a screen reader finds in the window: every node of the accessibility tree, depth first.
QList<QAccessibleInterface*> accessibleTree(OpenModule& m)
{
    // Collected anew on each call, so a caller that repeats it inside QTRY sees the tree as it is
    // at that moment. The window's own node is the starting point and is not in the list.
    QList<QAccessibleInterface*> out;
    // A std::function, because the lambda calls itself through the captured variable. The loop
    // condition tests node first, so a window without an interface gives an empty list.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; node && i < node->childCount(); ++i) {
            // Null children are left out here, which lets the callers dereference the entries
            // without a check.
            QAccessibleInterface* child = node->child(i);
            if (!child)
                continue;
            out.append(child);
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(m.module->view()));
    return out;
}

// First node in depth-first order whose name matches exactly; NoRole accepts whatever role it has.
// The role matters where a name occurs twice, as with the alert's title, which names both the
// dialog and its heading. Null means that nothing matched, and some tests look for exactly that.
QAccessibleInterface* node(OpenModule& m, const QString& name, QAccessible::Role role = QAccessible::NoRole)
{
    for (QAccessibleInterface* n : accessibleTree(m))
        if (n->text(QAccessible::Name) == name && (role == QAccessible::NoRole || n->role() == role))
            return n;
    return nullptr;
}

// False for a null node and for one that offers no press action, so a lookup can be passed
// straight in. True says that the action was offered and run, not that the control reacted: the
// disabled Equipment tile returns true and stays collapsed.
bool press(QAccessibleInterface* n)
{
    if (!n || !n->actionInterface() || !n->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    n->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The accessible name of the item that has the keyboard focus.
QString focusedName(OpenModule& m)
{
    // Having no focused item and having one without an interface both give an empty name, which
    // matches none of the names the tests expect.
    QQuickItem* focused = m.module->view()->activeFocusItem();
    QAccessibleInterface* n = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    return n ? n->text(QAccessible::Name) : QString();
}

// Sent to the window and not to an item, so the key reaches whatever holds the focus, as a real
// key press would.
void key(OpenModule& m, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(m.module->view(), k, modifiers);
}

// What a header tells a screen reader about its panel: "expanded", "collapsed", or "" (no panel).
QString openState(const QAccessibleInterface* n)
{
    // Checks that the flags agree before translating them. A node that is not expandable must
    // carry neither of the other two; an expandable one must carry exactly one.
    const QAccessible::State st = n->state();
    if (!st.expandable)
        return st.expanded || st.collapsed ? QStringLiteral("inconsistent") : QString();
    // Equality catches both bad cases at once: expanded and collapsed both set, or neither set.
    if (st.expanded == st.collapsed)
        return QStringLiteral("inconsistent");
    return st.expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed");
}

// The keyboard focus rings shown on the top page.
QList<QQuickItem*> shownFocusRings(OpenModule& m)
{
    // The search is limited to the top page, so a ring on a covered page does not count. isVisible
    // also takes hidden parents into account.
    QList<QQuickItem*> out;
    for (QQuickItem* ring : topGallery(m)->findChildren<QQuickItem*>(QStringLiteral("focusRing")))
        if (ring->isVisible())
            out.append(ring);
    return out;
}

} // namespace

// Back and GO BACK pop when there is a page below and leave the module when there is none. Close
// leaves in spite of a page below, which is why its row has firstPage false and exits true.
void TestCommonViewsUi::leaveButtons_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("firstPage");
    QTest::addColumn<bool>("exits");
    QTest::newRow("back pops") << "buttons"
                               << "Back" << false << false;
    QTest::newRow("back on the first page leaves") << "buttons"
                                                   << "Back" << true << true;
    QTest::newRow("close leaves with a page below") << "buttons"
                                                    << "Close" << false << true;
    QTest::newRow("GO BACK pops") << "error"
                                  << "GO BACK" << false << false;
    QTest::newRow("GO BACK on the first page leaves") << "error"
                                                      << "GO BACK" << true << true;
    QTest::newRow("stack scaffold back pops") << "stack"
                                              << "Back" << false << false;
}

void TestCommonViewsUi::leaveButtons()
{
    QFETCH(QString, section);
    QFETCH(QString, button);
    QFETCH(bool, firstPage);
    QFETCH(bool, exits);
    OpenModule m;
    QVERIFY(openSection(m, section, firstPage));
    Navigator& nav = *m.module->navigator();
    const int depth = nav.depth();
    QVERIFY(m.inspector->tap(button));
    if (exits) {
        QTRY_COMPARE(m.received.size(), 1);
        QTRY_COMPARE(m.ui->closes, 1); // once the host has the report
        QCOMPARE(nav.depth(), depth); // leaving pops nothing
    } else {
        QCOMPARE(nav.depth(), depth - 1);
        QCOMPARE(nav.topName(), QStringLiteral("directory"));
        QCOMPARE(m.ui->closes, 0);
        QTest::qWait(20);
        QVERIFY(m.received.isEmpty());
    }
}

void TestCommonViewsUi::sliderReportsWhereTheDragEnds()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    QQuickItem* page = topGallery(m);
    auto* slider = page->findChild<QQuickItem*>(QStringLiteral("slider"));
    QVERIFY(slider);
    // Fixes the starting point, so the later text must come from the drag.
    QVERIFY(m.waitForText(QStringLiteral("not dragged")));

    // The handle sits at 2 of 0..10; drag it to 7.
    auto* handle = qvariant_cast<QQuickItem*>(slider->property("handle"));
    QVERIFY(handle);
    // Mouse events are sent to the window, so the handle's centre has to be in scene coordinates.
    const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    // The handle's centre can move by the slider's width less one handle width, and that distance
    // stands for the range 0 to 10. Half of it is 5 units, which takes the handle from 2 to 7.
    const double travel = slider->width() - handle->width();
    const QPoint end = start + QPoint(int(std::lround(travel * 0.5)), 0);
    QQuickWindow* w = m.module->view();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, start);
    // Ten moves, the i-th at i tenths of the way and the last exactly at the end point. The stops
    // in between give the slider the chance to report too early, which the next check would catch.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(w, start + (end - start) * i / 10, 10);
    QVERIFY(page->property("lastDrag").isNull()); // nothing is reported while dragging
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, end);
    QTRY_VERIFY(!page->property("lastDrag").isNull());
    // The tolerance of 0.3 absorbs the rounding of the drag to whole pixels.
    QVERIFY2(qAbs(page->property("lastDrag").toDouble() - 7.0) < 0.3, qPrintable(page->property("lastDrag").toString()));
    QVERIFY(m.waitForText(QStringLiteral("dragged to 7")));

    // A press on the track moves the handle there and reports it on release as well.
    const QPointF left = slider->mapToScene(QPointF(handle->width() / 2 + travel * 0.1, slider->height() / 2));
    // Half a handle plus a tenth of the travel from the left edge is where the handle's centre
    // stands at value 1.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, left.toPoint());
    // lastDrag still holds 7 from the drag, so this waits for the new value and not merely for one
    // that is set.
    QTRY_VERIFY(qAbs(page->property("lastDrag").toDouble() - 1.0) < 0.3);
}

void TestCommonViewsUi::roundedButtonTaps()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QQuickItem* page = topGallery(m);
    QVERIFY(m.inspector->tap(QStringLiteral("Sound")));
    // Sound has no double-tap action, so its tap counts at once with nothing to wait for.
    QCOMPARE(page->property("buttonTaps").toInt(), 1);

    // With a double-tap action a single tap waits for the second one, and a double tap is
    // reported as one double tap only.
    QVERIFY(m.inspector->tap(QStringLiteral("Info")));
    // Still 1 right after the tap: the button is holding it back. The next line sees it arrive
    // once no second tap has followed.
    QCOMPARE(page->property("buttonTaps").toInt(), 1);
    QTRY_COMPARE(page->property("buttonTaps").toInt(), 2);
    const Inspector::Found info = find(m, QStringLiteral("Info"));
    const QPoint centre = QRectF(info.scenePos, info.size).center().toPoint();
    // A real double click at the centre of the label, since two separate inspector taps could fall
    // too far apart in time.
    QTest::mouseDClick(m.module->view(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(page->property("doubleTaps").toInt(), 1);
    // Long enough for a held-back single tap to be delivered; the count must stay at 2 after it.
    QTest::qWait(400);
    QCOMPARE(page->property("buttonTaps").toInt(), 2);

    // A container with a tap action answers taps with an ink highlight; one without shows none.
    QVERIFY(m.inspector->tap(QStringLiteral("tap me")));
    QCOMPARE(page->property("containerTaps").toInt(), 1);
    QQuickWindow* w = m.module->view();
    // Compares one pixel near the left edge, at half height, before the press and while the button
    // is held down. The release completes a tap, so calling this on a container with a tap action
    // also raises its counter.
    const auto inkAt = [&](QQuickItem* box) {
        const QPoint p = box->mapToScene(QPointF(10, box->height() / 2)).toPoint();
        const QColor before = w->grabWindow().pixelColor(p);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
        const QColor pressed = w->grabWindow().pixelColor(p);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
        return pressed != before;
    };
    // The text is found first and then its ancestors are climbed to the container. isValid asks
    // whether an item has a tappable property at all, so a container whose value is false would
    // stop the climb too.
    QQuickItem* tappable = find(m, QStringLiteral("tap me")).item;
    while (tappable && !tappable->property("tappable").isValid())
        tappable = tappable->parentItem();
    QVERIFY(tappable);
    QVERIFY(tappable->property("tappable").toBool());
    QQuickItem* plain = nullptr;
    // The container without a tap action is picked as a sibling; the check after the loop confirms
    // that it is not tappable.
    for (QQuickItem* sibling : tappable->parentItem()->childItems())
        if (sibling != tappable)
            plain = sibling;
    QVERIFY(plain && !plain->property("tappable").toBool());
    QVERIFY(inkAt(tappable));
    QVERIFY(!inkAt(plain));
    // One from the tap above and one from inkAt on the tappable container. The press on the plain
    // one adds nothing.
    QCOMPARE(page->property("containerTaps").toInt(), 2);
}

// The inspector presses an item where it is the topmost thing that takes a press, and answers
// for it only when the item took it: a button a sheet covers whole is not pressed and is said to
// be covered; of one half covered the free half is pressed; a tint that takes no press lets the
// tap through.
void TestCommonViewsUi::tapsOnlyWhatAPersonCouldPress()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("covered")));
    QQuickItem* page = topGallery(m);
    QCOMPARE(int(m.inspector->tapItem(QStringLiteral("Under the sheet"))), int(Inspector::TapOutcome::covered));
    QVERIFY(!m.inspector->tap(QStringLiteral("Under the sheet")));
    QCOMPARE(page->property("buttonTaps").toInt(), 0);
    QCOMPARE(int(m.inspector->tapItem(QStringLiteral("Half covered"))), int(Inspector::TapOutcome::tapped));
    QTRY_COMPARE(page->property("buttonTaps").toInt(), 1);
    QCOMPARE(int(m.inspector->tapItem(QStringLiteral("Under a tint"))), int(Inspector::TapOutcome::tapped));
    QTRY_COMPARE(page->property("buttonTaps").toInt(), 2);
}

void TestCommonViewsUi::dialogRouteOpensAndCloses()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    Navigator& nav = *m.module->navigator();
    // One spy for the whole test: entries 0, 1 and 2 belong to the confirm, cancel and close
    // buttons in turn.
    QSignalSpy closed(&DialogResults::of(nav), &DialogResults::closed);
    const int pageDepth = nav.depth();
    const auto open = [&] {
        pushLeaveDialog(nav);
        QVERIFY(m.waitForText(QStringLiteral("Leave without finishing?")));
    };

    open();
    QCOMPARE(nav.depth(), pageDepth + 1);
    // The scrim takes taps outside the dialog: the slider below does not move.
    QTest::mouseClick(m.module->view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 70));
    // Lets a click that slipped through the scrim take effect before the slider and the depth are
    // checked.
    QTest::qWait(20);
    QVERIFY(topGallery(m)->property("lastDrag").isNull());
    QCOMPARE(nav.depth(), pageDepth + 1);

    QVERIFY(m.inspector->tap(QStringLiteral("Stay and Finish")));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toString(), QStringLiteral("leave"));
    QCOMPARE(closed.at(0).at(1).toString(), QStringLiteral("confirm"));
    QCOMPARE(nav.depth(), pageDepth);
    // The depth drops at once, but the dialog's text can stay on screen until the route has
    // finished leaving, hence the wait.
    QTRY_VERIFY(!m.inspector->texts().contains(QStringLiteral("Leave without finishing?")));

    open();
    QVERIFY(m.inspector->tap(QStringLiteral("Leave Anyway")));
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed.at(1).at(1).toString(), QStringLiteral("cancel"));

    open();
    QVERIFY(m.inspector->tap(QStringLiteral("Close")));
    QCOMPARE(closed.size(), 3);
    // The close button gives no result of its own, so the default of DialogResults::close, false,
    // is reported.
    QCOMPARE(closed.at(2).at(1), QVariant(false));
    QCOMPARE(nav.depth(), pageDepth);
    QCOMPARE(m.ui->closes, 0); // the dialog's close button does not leave the module
}

void TestCommonViewsUi::panelsKeepOneOpen()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("panels")));
    QQuickItem* page = topGallery(m);
    // The page records each expansion report as "index:open" in order of arrival, so comparing the
    // whole list checks the order as well as the content.
    const auto log = [&] { return page->property("expansions").toStringList(); };
    const auto shown = [&](const char* text) { return m.inspector->texts().contains(QString::fromLatin1(text)); };

    QVERIFY(!shown("Body of Panel A")); // none is open at first
    QVERIFY(m.inspector->tap(QStringLiteral("Panel A")));
    QCOMPARE(log(), QStringList({"0:true"}));
    QTRY_VERIFY(shown("Body of Panel A"));

    QVERIFY(m.inspector->tap(QStringLiteral("Panel B")));
    // Panel A is reported closed before Panel B is reported open, the order that
    // ExpansionPanelSelection::press emits.
    QCOMPARE(log(), QStringList({"0:true", "0:false", "1:true"}));
    // The reports come with the tap, but the bodies appear and disappear by animation, so both are
    // waited for.
    QTRY_VERIFY(shown("Body of Panel B"));
    QTRY_VERIFY(!shown("Body of Panel A"));

    // A panel whose header cannot be tapped does not open; the headers say which one is open.
    const auto described = [&](const char* state) {
        // Counts the headers that describe themselves with the given state. A header with
        // contradictory flags falls under neither state, so 2 collapsed and 1 expanded also shows
        // that the flags of all three agree.
        int n = 0;
        for (QAccessibleInterface* i : accessibleTree(m))
            n += i->text(QAccessible::Name).startsWith(QLatin1String("Panel ")) && openState(i) == QLatin1String(state);
        return n;
    };
    QVERIFY(m.inspector->tap(QStringLiteral("Panel C (icon only)")));
    // The tap was taken by something, yet the log keeps its three entries and Panel B stays open.
    QCOMPARE(log().size(), 3);
    QCOMPARE(described("collapsed"), 2);
    QCOMPARE(described("expanded"), 1);

    QVERIFY(m.inspector->tap(QStringLiteral("Panel B")));
    QCOMPARE(log().last(), QStringLiteral("1:false"));
    QTRY_VERIFY(!shown("Body of Panel B"));
    QCOMPARE(described("collapsed"), 3);
}

void TestCommonViewsUi::tilesKeepOneOpen()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("panels")));
    const auto shown = [&](const QString& text) { return m.inspector->texts().contains(text); };
    // A tile counts as open while its first choice is on screen. The result lists tile positions:
    // Time is 0 and Body Area is 2.
    const auto openTiles = [&] {
        QList<int> open;
        for (int t = 0; t < 3; ++t)
            if (shown(QStringLiteral("Choice 1 of tile %1").arg(t)))
                open.append(t);
        return open;
    };
    QCOMPARE(openTiles(), QList<int>());
    QVERIFY(m.inspector->tap(QStringLiteral("Time")));
    QTRY_COMPARE(openTiles(), QList<int>({0}));
    QVERIFY(m.inspector->tap(QStringLiteral("Body Area")));
    // Waits for exactly {2}. While one tile closes and the other opens the list may briefly be {0,
    // 2}, which does not pass.
    QTRY_COMPARE(openTiles(), QList<int>({2}));
    QVERIFY(!m.inspector->tap(QStringLiteral("Equipment (disabled)"))); // nothing takes it
    // Gives a tile that opened by mistake time to show its choices before the list is compared.
    QTest::qWait(250);
    QCOMPARE(openTiles(), QList<int>({2}));
    QVERIFY(m.inspector->tap(QStringLiteral("Body Area")));
    QTRY_COMPARE(openTiles(), QList<int>());
}

void TestCommonViewsUi::shadowsFollowTheTheme()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    // A lower bound, so the gallery section can gain shadows without breaking the test.
    QVERIFY(shownShadows(m).size() >= 8);

    // The shadow is drawn: right of the tappable container, where its shadow falls, the page is
    // darker than its background; with the theme's switch it is the plain background.
    QQuickItem* box = find(m, QStringLiteral("tap me")).item;
    while (box && !box->property("tappable").isValid())
        box = box->parentItem();
    QVERIFY(box);
    // Three pixels outside the right edge, at half height. The point is in scene coordinates and
    // is used directly as a pixel of the grabbed image, which holds at a device pixel ratio of 1.
    const QPoint beside = box->mapToScene(QPointF(box->width() + 3, box->height() / 2)).toPoint();
    const QColor background(0xF2, 0xF2, 0xF2);
    // Grabs the window anew on each call, so QTRY compares fresh frames.
    const auto pixel = [&] { return m.module->view()->grabWindow().pixelColor(beside); };
    // The background's lightness is 242 (0xF2), so the pixel has to fall below 238. The margin
    // keeps a tiny colour difference from passing as a shadow.
    QTRY_VERIFY(pixel().lightness() < background.lightness() - 4);

    // The new keys go to the module that is already open, so the items on the page must follow the
    // theme in place. Sending the opposite value afterwards shows that the switch works both ways.
    QVERIFY(m.getResult(keys(true)));
    QTRY_COMPARE(shownShadows(m).size(), 0);
    QTRY_COMPARE(pixel(), background);

    QVERIFY(m.getResult(keys(false)));
    QTRY_VERIFY(shownShadows(m).size() >= 8);
}

void TestCommonViewsUi::scaffoldFrames_data()
{
    // sheetTop is the y in the window at which the sheet begins, and page is the colour expected
    // just above it.
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("sheetTop");
    QTest::addColumn<QColor>("page");
    // The scaffold section leaves foregroundColor null; the stack section passes the unset
    // sessionsBackground: both get a white sheet.
    QTest::newRow("ZafiScaffold") << "scaffold" << 220 << QColor(0xE7, 0xEB, 0xF4);
    QTest::newRow("StackScaffold") << "stack" << 200 << QColor(0xFE, 0xF3, 0xEF);
}

void TestCommonViewsUi::scaffoldFrames()
{
    QFETCH(QString, section);
    QFETCH(int, sheetTop);
    QFETCH(QColor, page);
    OpenModule m;
    QVERIFY(openSection(m, section));
    const QImage shot = m.module->view()->grabWindow();
    // Sampled down the middle of the window, two pixels either side of the edge so that the edge
    // row itself does not matter. For ZafiScaffold, y 218 must have the page colour and y 222 must
    // be white; the last sample shows that the sheet reaches far down.
    const int x = shot.width() / 2;
    QCOMPARE(shot.pixelColor(x, sheetTop - 2), page);
    QCOMPARE(shot.pixelColor(x, sheetTop + 2), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(x, shot.height() - 100), QColor(Qt::white));
    // The app bar's back button sits at 24 from the left.
    const Inspector::Found back = find(m, QStringLiteral("Back"));
    QVERIFY(back.item);
    QCOMPARE(back.scenePos.x(), 24.0);
}

void TestCommonViewsUi::screenshots_data()
{
    // Two sizes by two theme settings give four rows, named like "390x844" and "390x844 flat".
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hideDropShadow");
    for (const QSize size : {QSize(390, 844), QSize(375, 667)})
        for (const bool hide : {false, true})
            QTest::addRow("%dx%d%s", size.width(), size.height(), hide ? " flat" : "") << size << hide;
}

// One screenshot of every section (and of the alert dialog over the buttons), saved under
void TestCommonViewsUi::pressActionsDoWhatTapsDo_data()
{
    // The names are the ones a screen reader gets, which may differ from the text shown: the
    // container labelled "tap me" is called "Tappable container".
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("waitsForASecondTap");
    QTest::newRow("round button") << "Sound"
                                  << "buttonTaps" << false;
    QTest::newRow("round button with a double-tap action") << "Info"
                                                           << "buttonTaps" << true;
    QTest::newRow("tappable container") << "Tappable container"
                                        << "containerTaps" << false;
}

// A screen reader's press runs the same path as a tap, including the double-tap wait.
void TestCommonViewsUi::pressActionsDoWhatTapsDo()
{
    QFETCH(QString, name);
    QFETCH(QString, counter);
    QFETCH(bool, waitsForASecondTap);
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QQuickItem* page = topGallery(m);
    QAccessibleInterface* button = node(m, name, QAccessible::Button);
    QVERIFY2(button, qPrintable(name));
    // Press once in its actions, and no Toggle on what is neither checked nor unchecked.
    const QStringList actions = button->actionInterface()->actionNames();
    QCOMPARE(actions.count(QAccessibleActionInterface::pressAction()), 1);
    QVERIFY2(!actions.contains(QAccessibleActionInterface::toggleAction()), qPrintable(actions.join(u',')));
    QVERIFY(press(button));
    if (waitsForASecondTap)
        QCOMPARE(page->property(qPrintable(counter)).toInt(), 0);
    QTRY_COMPARE(page->property(qPrintable(counter)).toInt(), 1);

    // A container without a tap action is no button at all.
    QVERIFY(!node(m, QString(), QAccessible::Button));
}

void TestCommonViewsUi::choicesAndPanelsReportTheirState()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    QAccessibleInterface* formTips = node(m, QStringLiteral("Form tips"), QAccessible::CheckBox);
    QVERIFY(formTips);
    QVERIFY(!formTips->state().checked);
    QCOMPARE(formTips->text(QAccessible::Description), QStringLiteral("Hints on how to move"));
    QVERIFY(press(formTips));
    QTRY_VERIFY(node(m, QStringLiteral("Form tips"), QAccessible::CheckBox)->state().checked);
    // This box is checked without having been pressed, so the state reflects the value and not
    // just the last action.
    QVERIFY(node(m, QStringLiteral("Exercise name"), QAccessible::CheckBox)->state().checked);

    QVERIFY(openSection(m, QStringLiteral("panels")));
    // Fetched after the second push, because topGallery now gives the panels page and no longer
    // the inputs page.
    QQuickItem* page = topGallery(m);
    QAccessibleInterface* panelA = node(m, QStringLiteral("Panel A"), QAccessible::Button);
    QVERIFY(panelA);
    QCOMPARE(openState(panelA), QStringLiteral("collapsed"));
    QCOMPARE(panelA->text(QAccessible::Description), QString()); // said as a state, not twice
    QVERIFY(press(panelA));
    // The report is there as soon as the press returns, while the state the header announces may
    // follow later and is waited for.
    QCOMPARE(page->property("expansions").toStringList(), QStringList{QStringLiteral("0:true")});
    QTRY_COMPARE(openState(node(m, QStringLiteral("Panel A"), QAccessible::Button)), QStringLiteral("expanded"));
    // A header that does not open by touch does not open by a press either.
    QVERIFY(press(node(m, QStringLiteral("Panel C (icon only)"), QAccessible::Button)));
    // The press itself succeeded, so the unchanged single entry shows that the header ignored it.
    QCOMPARE(page->property("expansions").toStringList().size(), 1);

    QAccessibleInterface* time = node(m, QStringLiteral("Time"), QAccessible::Button);
    QVERIFY(time);
    QCOMPARE(openState(time), QStringLiteral("collapsed"));
    QVERIFY(press(time));
    QTRY_COMPARE(openState(node(m, QStringLiteral("Time"), QAccessible::Button)), QStringLiteral("expanded"));
    // A disabled tile ignores the press as it ignores a tap.
    QAccessibleInterface* equipment = node(m, QStringLiteral("Equipment (disabled)"), QAccessible::Button);
    QVERIFY(press(equipment));
    // An expansion would need a moment to reach the accessibility state, so the check does not
    // follow the press directly.
    QTest::qWait(50);
    QCOMPARE(openState(node(m, QStringLiteral("Equipment (disabled)"), QAccessible::Button)), QStringLiteral("collapsed"));
}

void TestCommonViewsUi::disabledControlsSaySo_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("opens"); // what it says about a panel
    // The role goes through the table as an int, and the test casts it back. Leaving opens empty
    // states that the control has no panel, since openState returns an empty string for a node
    // without those flags.
    const auto row = [](const char* what, const char* section, const char* name, QAccessible::Role role, bool disabled,
                        const char* opens = "") {
        QTest::newRow(what) << QString::fromLatin1(section) << QString::fromLatin1(name) << int(role) << disabled
                            << QString::fromLatin1(opens);
    };
    row("disabled button", "buttons", "Disabled", QAccessible::Button, true);
    row("enabled button", "buttons", "GET STARTED", QAccessible::Button, false);
    row("round button", "buttons", "Sound", QAccessible::Button, false);
    row("header of a disabled tile", "panels", "Equipment (disabled)", QAccessible::Button, true, "collapsed");
    row("header of an enabled tile", "panels", "Time", QAccessible::Button, false, "collapsed");
    row("disabled slider", "inputs", "Disabled slider", QAccessible::Slider, true);
    row("enabled slider", "inputs", "Slider", QAccessible::Slider, false);
}

// Disabled is reported for the control and for what lies in a disabled parent.
void TestCommonViewsUi::disabledControlsSaySo()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(bool, disabled);
    QFETCH(QString, opens);
    OpenModule m;
    QVERIFY(openSection(m, section));
    QAccessibleInterface* n = node(m, name, QAccessible::Role(role));
    QVERIFY2(n, qPrintable(name));
    // Both values are tested, so a control that reported itself disabled all the time would fail
    // the enabled rows.
    QCOMPARE(n->state().disabled, disabled);
    QCOMPARE(openState(n), opens);
}

// The states follow what happens: a panel that opens, a control whose parent is disabled later.
void TestCommonViewsUi::statesFollowChanges()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("panels")));
    QAccessibleInterface* time = node(m, QStringLiteral("Time"), QAccessible::Button);
    QVERIFY(time);
    QVERIFY(press(time));
    // The interface obtained before the press is asked again, without a new lookup: the states
    // must change on a node that a screen reader already holds.
    QTRY_COMPARE(openState(time), QStringLiteral("expanded"));

    // Climbs from the header's item to the nearest ancestor with a controller property, which is
    // the tile. Disabling that one tests a state inherited from a parent instead of one set on the
    // header itself.
    QQuickItem* tile = qobject_cast<QQuickItem*>(time->object());
    while (tile && !tile->property("controller").isValid())
        tile = tile->parentItem();
    QVERIFY(tile);
    QVERIFY(!time->state().disabled);
    tile->setEnabled(false); // the header inside goes with it
    QVERIFY(time->state().disabled);
    // Disabling the tile does not close it, so it must report both states together.
    QCOMPARE(openState(time), QStringLiteral("expanded"));
    tile->setEnabled(true);
    QVERIFY(!time->state().disabled);
}

// Tab shows where the keyboard is; a tap shows nothing.
void TestCommonViewsUi::keyboardFocusIsShown()
{
    OpenModule m;
    // Screenshots go to the directory named by ZAFI_BINARY_DIR, or to the current one when the
    // variable is not set.
    const QString dir = qEnvironmentVariable("ZAFI_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const auto save = [&](const QString& what) {
        return m.inspector->screenshot(QStringLiteral("%1/common-focus-%2-390x844.png").arg(dir, what));
    };
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QVERIFY(m.inspector->tap(QStringLiteral("tap me")));
    QVERIFY(m.inspector->tap(QStringLiteral("Sound")));
    // A text button takes the focus when tapped, but a tap shows no ring.
    QVERIFY(m.inspector->tap(QStringLiteral("GET STARTED")));
    // This tap also sets where the Tab walk starts: the next stop is "Outlined", and after "See
    // All Assessments" the walk wraps to "Back".
    QCOMPARE(focusedName(m), QStringLiteral("GET STARTED"));
    QCOMPARE(shownFocusRings(m).size(), 0);

    // Text buttons, round buttons and containers each show it on themselves, one at a time.
    for (const char* expected : {"Outlined", "See All Assessments", "Back", "Close", "Sound", "Info", "Clock", "Next",
                                 "No shadow", "Tappable container"}) {
        key(m, Qt::Key_Tab);
        QCOMPARE(focusedName(m), QString::fromLatin1(expected));
        const QList<QQuickItem*> rings = shownFocusRings(m);
        // Exactly one ring means that the previous control has dropped its own by the time the
        // next one shows it.
        QCOMPARE(rings.size(), 1);
        QQuickItem* focused = m.module->view()->activeFocusItem();
        // The ring must lie inside the focused item's own subtree; a ring drawn by some neighbour
        // would not do.
        QVERIFY2(focused->isAncestorOf(rings.first()), expected);
        // The ring must enclose the control, with one pixel allowed for rounding in either
        // direction.
        QVERIFY(rings.first()->width() >= focused->width() - 1 && rings.first()->height() >= focused->height() - 1);
        // One picture for each kind of control: a text button, a round button and a container.
        if (qstrcmp(expected, "Outlined") == 0 || qstrcmp(expected, "Sound") == 0 || qstrcmp(expected, "Tappable container") == 0)
            QVERIFY(save(QString::fromLatin1(expected).toLower().replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The slider shows it too, and it leaves with the focus.
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    // Up to four Tabs, stopping early at the slider, so the test does not depend on its exact
    // place in the order. If the slider is not reached, the comparison that follows fails.
    for (int i = 0; i < 4 && focusedName(m) != QLatin1String("Slider"); ++i)
        key(m, Qt::Key_Tab);
    QCOMPARE(focusedName(m), QStringLiteral("Slider"));
    QCOMPARE(shownFocusRings(m).size(), 1);
    QVERIFY(save(QStringLiteral("slider")));
}

void TestCommonViewsUi::keyboardWalksTheTopPage()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QQuickItem* page = topGallery(m);
    Navigator& nav = *m.module->navigator();
    // Reading order, the disabled button left out, around again to the start; the directory
    // below (the first page) is never reached.
    const QStringList expected{"Back",
                               "Close",
                               "Sound",
                               "Info",
                               "Clock",
                               "Next",
                               "No shadow",
                               "Tappable container",
                               "GET STARTED",
                               "Outlined",
                               "See All Assessments",
                               "Back"};
    // The whole walk is collected before it is compared, so a failure concerns the sequence and
    // does not stop at the first wrong name. Twelve Tabs cover eleven controls and the wrap back
    // to "Back".
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        key(m, Qt::Key_Tab);
        visited.append(focusedName(m));
    }
    QCOMPARE(visited, expected);
    key(m, Qt::Key_Tab, Qt::ShiftModifier);
    // The walk ended on "Back", the first control, so going backwards must wrap around to the last
    // one.
    QCOMPARE(focusedName(m), QStringLiteral("See All Assessments"));

    // Space and Enter press what has the focus.
    for (int i = 0; i < 3; ++i)
        key(m, Qt::Key_Tab);
    // From "See All Assessments", three Tabs pass "Back" and "Close" and land on "Sound".
    QCOMPARE(focusedName(m), QStringLiteral("Sound"));
    key(m, Qt::Key_Space);
    QCOMPARE(page->property("buttonTaps").toInt(), 1);
    for (int i = 0; i < 5; ++i)
        key(m, Qt::Key_Tab);
    // Five Tabs on from "Sound": Info, Clock, Next, No shadow, Tappable container.
    QCOMPARE(focusedName(m), QStringLiteral("Tappable container"));
    key(m, Qt::Key_Return);
    QCOMPARE(page->property("containerTaps").toInt(), 1);

    // Escape is the back button.
    const int depth = nav.depth();
    key(m, Qt::Key_Escape);
    // The gallery was pushed over the directory, so there is a page to go back to and Escape pops
    // it.
    QCOMPARE(nav.depth(), depth - 1);
    QCOMPARE(nav.topName(), QStringLiteral("directory"));
}

// A screen reader reads where the focus is, so the focus follows the top layer: a new page's
// heading, into a dialog, and back to what opened the dialog.
void TestCommonViewsUi::focusFollowsTheTopLayer()
{
    OpenModule m;
    Navigator& nav = *m.module->navigator();
    const auto focusedRole = [&m] {
        QQuickItem* focused = m.module->view()->activeFocusItem();
        QAccessibleInterface* n = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        return n ? n->role() : QAccessible::NoRole;
    };
    const QString heading = QStringLiteral("CustomBackButton / CustomCloseButton");

    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QTRY_COMPARE(focusedName(m), heading);
    QCOMPARE(focusedRole(), QAccessible::Heading);
    // Tab goes on from the heading in reading order.
    key(m, Qt::Key_Tab);
    QCOMPARE(focusedName(m), QStringLiteral("Back"));
    key(m, Qt::Key_Tab);
    key(m, Qt::Key_Tab);
    QCOMPARE(focusedName(m), QStringLiteral("Sound"));

    // Into the dialog (its title is its heading) and back to what had the focus.
    pushLeaveDialog(nav);
    QTRY_COMPARE(focusedName(m), QStringLiteral("Leave without finishing?"));
    QCOMPARE(focusedRole(), QAccessible::Heading);
    key(m, Qt::Key_Escape);
    QTRY_COMPARE(focusedName(m), QStringLiteral("Sound"));

    // A page pushed over it, then popped: each time the page's heading.
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QTRY_COMPARE(focusedName(m), heading);
    QVERIFY(topGallery(m)->isAncestorOf(m.module->view()->activeFocusItem()));
    key(m, Qt::Key_Tab);
    key(m, Qt::Key_Tab);
    QCOMPARE(focusedName(m), QStringLiteral("Close"));
    key(m, Qt::Key_Escape);
    QTRY_COMPARE(focusedName(m), heading);

    // A new first page too.
    QVERIFY(openSection(m, QStringLiteral("buttons"), true));
    QTRY_COMPARE(focusedName(m), heading);
    QTRY_COMPARE(nav.depth(), 1);

    // A part of the page made anew under the focus: its new heading takes it.
    QVERIFY(openSection(m, QStringLiteral("views")));
    QTRY_COMPARE(focusedName(m), QStringLiteral("View A"));
    // The heading the focus was placed on is made anew while nobody moves the focus (a loading
    // view giving way to the page): the new heading takes it, and again later.
    QObject* loader = nullptr;
    for (QObject* child : topGallery(m)->findChildren<QObject*>())
        if (child->inherits("QQuickLoader") && child->property("shown").isValid())
            loader = child;
    QVERIFY(loader);
    loader->setProperty("shown", 1);
    QTRY_COMPARE(focusedName(m), QStringLiteral("View B"));
    loader->setProperty("shown", 0);
    QTRY_COMPARE(focusedName(m), QStringLiteral("View A"));
    key(m, Qt::Key_Tab);
    QCOMPARE(focusedName(m), QStringLiteral("Swap"));
    key(m, Qt::Key_Return);
    QTRY_COMPARE(focusedName(m), QStringLiteral("View B"));
    QCOMPARE(focusedRole(), QAccessible::Heading);
}

void TestCommonViewsUi::dialogHidesWhatItCovers()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    Navigator& nav = *m.module->navigator();
    QSignalSpy closed(&DialogResults::of(nav), &DialogResults::closed);
    // Confirms that the page's controls are in the tree beforehand; otherwise their absence under
    // the dialog would mean nothing.
    QVERIFY(node(m, QStringLiteral("Form tips")));
    pushLeaveDialog(nav);
    QVERIFY(m.waitForText(QStringLiteral("Leave without finishing?")));

    QAccessibleInterface* dialog = node(m, QStringLiteral("Leave without finishing?"), QAccessible::Dialog);
    QVERIFY(dialog);
    // Waits for the covered page to leave the tree. The Back button belongs to the same page, so
    // it is then checked without a further wait.
    QTRY_VERIFY(!node(m, QStringLiteral("Form tips")));
    QVERIFY(!node(m, QStringLiteral("Back")));
    QVERIFY(node(m, QStringLiteral("Leave without finishing?"), QAccessible::Heading));
    QVERIFY(node(m, QStringLiteral("If you leave now, your responses won't be saved."), QAccessible::StaticText));
    QStringList chain;
    // Four Tabs over three buttons: the fourth returns to "Close", which shows that the focus
    // circles inside the dialog and does not escape to the page below.
    for (int i = 0; i < 4; ++i) {
        key(m, Qt::Key_Tab);
        chain.append(focusedName(m));
    }
    QCOMPARE(chain, (QStringList{"Close", "Stay and Finish", "Leave Anyway", "Close"}));

    // Escape closes the dialog as its close button does, and the page comes back.
    key(m, Qt::Key_Escape);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(1), QVariant(false));
    // The page has to return to the accessibility tree once it is uncovered, and the dialog's node
    // has to be gone.
    QTRY_VERIFY(node(m, QStringLiteral("Form tips")));
    QVERIFY(!node(m, QStringLiteral("Leave without finishing?"), QAccessible::Dialog));
}

void TestCommonViewsUi::sliderAnswersLikeADrag()
{
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    QQuickItem* page = topGallery(m);
    QAccessibleInterface* slider = node(m, QStringLiteral("Slider"), QAccessible::Slider);
    // The value interface is checked along with the node, because the lines below use it directly.
    QVERIFY(slider && slider->valueInterface());
    QAccessibleValueInterface* value = slider->valueInterface();
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 10.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 1.0);
    QCOMPARE(value->currentValue().toDouble(), 2.0);

    // A value from a screen reader snaps to a step and answers as a drag ending there does.
    value->setCurrentValue(6.4);
    // With a step of 1, 6.4 becomes 6, and the page receives 6 as if a drag had ended there.
    QTRY_COMPARE(page->property("lastDrag").toDouble(), 6.0);
    QVERIFY(m.waitForText(QStringLiteral("dragged to 6")));
    QTRY_COMPARE(value->currentValue().toDouble(), 6.0);
    // Beyond the maximum, so it is held to the range and reported as 10.
    value->setCurrentValue(42);
    QTRY_COMPARE(page->property("lastDrag").toDouble(), 10.0);

    // The arrow keys move it a step and answer too.
    QVERIFY(slider->actionInterface());
    // Focus is set through the accessibility action, so the arrow key goes to the slider. It
    // stands at 10 after the previous step, and Left takes it to 9.
    slider->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    key(m, Qt::Key_Left);
    QTRY_COMPARE(page->property("lastDrag").toDouble(), 9.0);
}

void TestCommonViewsUi::sliderKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("answer");
    // From 50 on a slider from 0 to 100 in steps of 5: a page is a tenth of the range.
    QTest::newRow("Right") << int(Qt::Key_Right) << 55.0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 55.0;
    QTest::newRow("Left") << int(Qt::Key_Left) << 45.0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 45.0;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 60.0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 40.0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0.0;
    QTest::newRow("End") << int(Qt::Key_End) << 100.0;
}

// The keys a screen reader user moves a slider with, each answering as a drag ending there.
void TestCommonViewsUi::sliderKeys()
{
    QFETCH(int, key);
    QFETCH(double, answer);
    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("inputs")));
    QQuickItem* page = topGallery(m);
    QAccessibleInterface* slider = node(m, QStringLiteral("Keyed slider"), QAccessible::Slider);
    QVERIFY(slider && slider->actionInterface());
    slider->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_COMPARE(focusedName(m), QStringLiteral("Keyed slider"));
    ::key(m, Qt::Key(key));
    QTRY_COMPARE(page->property("keyedValue").toDouble(), answer);
    // At an end, the same key again answers nothing new.
    if (answer == 0.0 || answer == 100.0) {
        QSignalSpy answered(page, SIGNAL(keyedAnswer()));
        ::key(m, Qt::Key(key));
        QTest::qWait(50);
        QCOMPARE(answered.size(), 0);
    }
}

void TestCommonViewsUi::textsAreRead()
{
    // Tags are removed and the words between them keep their spacing.
    QCOMPARE(AccessibleLayer::plainText(QStringLiteral("<p>Stand on your <b>left</b> leg</p>")),
             QStringLiteral("Stand on your left leg"));
    // Angle brackets in ordinary text are not taken for tags, so a comparison comes through
    // unchanged.
    QCOMPARE(AccessibleLayer::plainText(QStringLiteral("3 < 4 and 5 > 2")), QStringLiteral("3 < 4 and 5 > 2"));

    OpenModule m;
    QVERIFY(openSection(m, QStringLiteral("buttons")));
    QVERIFY(node(m, QStringLiteral("tap me"), QAccessible::StaticText));
    QVERIFY(node(m, QStringLiteral("RoundedContainer"), QAccessible::StaticText));
    QVERIFY(node(m, QStringLiteral("Completed"), QAccessible::Graphic));
    // A button's label is said once, by the button.
    int said = 0;
    // Counts nodes of whatever role with that name, so a label exposed as a separate text beside
    // its button would raise the count to 2.
    for (QAccessibleInterface* n : accessibleTree(m))
        said += n->text(QAccessible::Name) == QLatin1String("GET STARTED") ? 1 : 0;
    QCOMPARE(said, 1);
}

// build/screenshots/ as common-<section>[-flat]-<w>x<h>.png for the developer to look at.
void TestCommonViewsUi::screenshots()
{
    QFETCH(QSize, size);
    QFETCH(bool, hideDropShadow);
    OpenModule m(size);
    if (hideDropShadow)
        QVERIFY(m.getResult(keys(true)));
    const QString dir = qEnvironmentVariable("ZAFI_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const auto save = [&](const QString& name) {
        const QString path = QStringLiteral("%1/common-%2%3-%4x%5.png")
                                 .arg(dir, name, hideDropShadow ? "-flat" : "")
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(m.inspector->screenshot(path));
    };
    Navigator& nav = *m.module->navigator();
    for (const char* section : {"buttons", "inputs", "panels", "placeholders", "scaffold", "stack", "error", "bars"}) {
        QVERIFY(openSection(m, QString::fromLatin1(section), true)); // no page transition to wait for
        if (qstrcmp(section, "panels") == 0) {
            QVERIFY(m.inspector->tap(QStringLiteral("Panel A")));
            QVERIFY(m.inspector->tap(QStringLiteral("Time")));
            QTest::qWait(250); // the opening animations
        }
        save(QString::fromLatin1(section));
        if (qstrcmp(section, "buttons") == 0) {
            nav.push(ZafiAlertDialog::route(QStringLiteral("leave"), QStringLiteral("Leave without finishing?"),
                                            QStringLiteral("If you leave now, this session won't be saved."),
                                            QStringLiteral("Stay and Finish"), QStringLiteral("Leave Anyway"), QColor()));
            QVERIFY(m.waitForText(QStringLiteral("Stay and Finish")));
            save(QStringLiteral("dialog"));
            nav.pop();
        }
    }
}

// The test class is declared in the header, where moc picks it up, so no .moc include follows as
// it does in tests that declare their class in the source file.
QTEST_MAIN(TestCommonViewsUi)
