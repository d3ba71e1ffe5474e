// The directory, the module's default first page: its two cards and its close button.
#include "test_directory.h"

#include <QFile>
#include <QTest>

#include "test_dashboard_support.h"
#include "zafi_components/src/navigation/navigator.h"

using namespace zafi;
using namespace zafi::testing;

namespace {
// Waits until the directory is laid out: its footer and the app bar's close button show last.
bool waitForDirectory(OpenModule& m)
{
    return m.waitForText("Powered by") && m.waitForText("Close") && m.waitForText("Prescriptions card");
}
// The shared objects mapped into this process whose path contains one of `names`.
QStringList mappedAmong(const QStringList& names)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    const QString text = QString::fromUtf8(maps.readAll());
    QStringList found;
    for (const QString& name : names) {
        if (text.contains(name))
            found.append(name);
    }
    return found;
}
} // namespace

void TestDirectory::startPageLoadsNeitherMediaNorAControlsStyle()
{
    // Qt Multimedia and Qt TextToSpeech come with the media plugin, on the first player (a speech
    // engine on the first text due); the Controls style and the templates under it with the first
    // page that imports QtQuick.Controls. The start page (the page stack, the directory, its app
    // bar and close button) needs none of them.
    const QStringList late{"libQt6Multimedia",
                           "libzafi_media_qt",
                           "libQt6TextToSpeech",
                           "libqtexttospeech_",
                           "libQt6QuickControls2.so",
                           "libQt6QuickControls2Impl",
                           "libqtquickcontrols2basicstyleplugin",
                           "libqtquickcontrols2implplugin",
                           "libQt6QuickTemplates2",
                           "libqtquicktemplates2plugin"};
    OpenModule m;
    QVERIFY(waitForDirectory(m));
    QTest::qWait(300); // the thumbnails
    QVERIFY2(mappedAmong(late).isEmpty(), qPrintable(mappedAmong(late).join(", ")));

    // And they do come when a page needs them: the assessment list imports the Controls style.
    QVERIFY(m.inspector->tap("Assessments card"));
    QTRY_VERIFY(mappedAmong({"libqtquickcontrols2basicstyleplugin", "libQt6QuickTemplates2"}).size() == 2);
}

void TestDirectory::shownBeforeAnyKeys()
{
    OpenModule m;
    QVERIFY(waitForDirectory(m));
    QCOMPARE(m.module->navigator()->topName(), QStringLiteral("directory"));
    QCOMPARE(textsAmong(m, {"Test your moves", "Assessments", "Improve your moves", "Prescriptions", "Powered by"}),
             (QStringList{"Test your moves", "Assessments", "Improve your moves", "Prescriptions", "Powered by"}));
    QVERIFY(m.inspector->texts().contains("Close"));
    QVERIFY(m.inspector->texts().contains("zafi")); // the logo in the app bar
}

void TestDirectory::cardsOpenTheirLists_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("route");
    QTest::newRow("assessments") << "Assessments card"
                                 << "assessments";
    QTest::newRow("prescriptions") << "Prescriptions card"
                                   << "prescriptions";
}

void TestDirectory::cardsOpenTheirLists()
{
    QFETCH(QString, card);
    QFETCH(QString, route);
    OpenModule m;
    QVERIFY(waitForDirectory(m));
    Navigator& nav = *m.module->navigator();
    QVERIFY(m.inspector->tap(card));
    QCOMPARE(nav.topName(), route);
    QCOMPARE(nav.depth(), 2);
    QVERIFY(nav.pop());
    QCOMPARE(nav.topName(), QStringLiteral("directory"));
    QTRY_VERIFY(!pagesBusy(m));
    QVERIFY(!m.inspector->texts().contains(route)); // the list's page is gone

    // The headings above the cards are not tappable.
    QVERIFY(!m.inspector->tap(route == "assessments" ? "Assessments" : "Prescriptions"));
    QCOMPARE(nav.depth(), 1);
}

void TestDirectory::closeButtonLeavesTheModule()
{
    OpenModule m;
    QVERIFY(waitForDirectory(m));
    QVERIFY(m.inspector->tap("Close"));
    QTRY_COMPARE(m.received.size(), 1);
    QTRY_COMPARE(m.ui->closes, 1); // once the host has the report
}

void TestDirectory::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hideDropShadow");
    for (const QSize size : {QSize(390, 844), QSize(375, 667)})
        for (const bool hide : {false, true})
            QTest::addRow("%dx%d%s", size.width(), size.height(), hide ? " hidden shadows" : "") << size << hide;
}

void TestDirectory::screenshots()
{
    QFETCH(QSize, size);
    QFETCH(bool, hideDropShadow);
    OpenModule m(size);
    QVERIFY(m.getResult(pageKeys("directory", "http://127.0.0.1:9", shadowTheme(hideDropShadow))));
    QVERIFY(waitForDirectory(m));
    if (hideDropShadow)
        QCOMPARE(shadowsShown(m), 0); // cards and app bar (elevation 0)
    else
        QVERIFY(shadowsShown(m) >= 2);
    QVERIFY(!m.screenshot(hideDropShadow ? "directory-noshadow" : "directory").isEmpty());
}

QTEST_MAIN(TestDirectory)
