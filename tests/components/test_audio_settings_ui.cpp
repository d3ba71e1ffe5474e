// The audio-settings dialog as the sound button opens it: the real module offscreen, the real
// views, taps on the real rows.
#include <QGuiApplication>
#include <QTest>

#include "tests/support/ui_fixture.h"

#include <QQuickItem>
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

using namespace zafi;
using zafi::testing::OpenModule;

// Opens the dialog in a fresh module for each row and flips Timing Cues three times, by title,
// subtitle and box, so it goes from true to false, true and false again before the dialog is
// confirmed.
class TestAudioSettingsUi : public QObject {
    Q_OBJECT
private slots:
    void views_data();
    void views();
};

void TestAudioSettingsUi::views_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QSize>("size");
    // Two kinds at two sizes make four rows, named like "prescriptions 390x844".
    for (const QSize size : {QSize(390, 844), QSize(375, 667)}) {
        const QByteArray s = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow("prescriptions " + s) << int(AudioSettingsKind::Prescriptions)
                                            << "Select the types of audio you'd like to hear during each exercise."
                                            << "CONFIRM" << size;
        // The two views differ in their texts: this one has a curly apostrophe (U+2019) and
        // "Confirm", the other a straight one and "CONFIRM".
        QTest::newRow("workouts " + s) << int(AudioSettingsKind::Workouts)
                                       << QString::fromUtf8(
                                              "Select the types of audio you\u2019d like to hear during each exercise.")
                                       << "Confirm" << size;
    }
}

void TestAudioSettingsUi::views()
{
    QFETCH(int, kind);
    QFETCH(QString, explanation);
    QFETCH(QString, confirm);
    QFETCH(QSize, size);
    OpenModule m(size);
    // The first page has to be up before the dialog is pushed on top of it.
    QVERIFY(m.waitForText("Powered by"));
    m.module->navigator()->push(AudioSettingsDialog::route(AudioSettingsKind::Value(kind)));
    QVERIFY(m.waitForText("Audio Settings"));
    QVERIFY(m.waitForText(explanation));
    QVERIFY(m.waitForText("Guidance on setting up each exercise "));
    QVERIFY(m.waitForText(confirm));
    QVERIFY(m.waitForPages());
    // Reads the container anew at each call, so the QTRY checks below see a change as soon as it
    // lands.
    const auto value = [&] { return readAudioSettings(m.module->container(), AudioSettingsKind::Value(kind)); };
    // The whole row is the check box: a tap on its title (as zafi-host's inspector taps it), on
    // its subtitle, or on the round box each flip it once.
    QVERIFY(m.inspector->tap("Timing Cues"));
    QTRY_VERIFY(!value().timingCues);
    QVERIFY(value().audioName && value().formTips);
    // The other set is untouched.
    const auto other = kind == AudioSettingsKind::Workouts ? AudioSettingsKind::Prescriptions : AudioSettingsKind::Workouts;
    // Still the default true, while the kind on show has just gone to false.
    QVERIFY(readAudioSettings(m.module->container(), other).timingCues);
    QVERIFY(m.inspector->tap("Countdowns and half-way notifications"));
    QTRY_VERIFY(value().timingCues);
    QQuickItem* title = nullptr;
    // The title's item is needed to find its row; if no text matches, title stays null and the
    // check after the loop stops the test.
    for (const auto& f : m.inspector->visibleTexts())
        if (f.text == QLatin1String("Timing Cues"))
            title = f.item;
    QVERIFY(title);
    QQuickItem* tile = title;
    // Climbs from the title to the tap area around it, and ends at null if no ancestor has that
    // name.
    while (tile && tile->objectName() != QLatin1String("checkboxTileTapArea"))
        tile = tile->parentItem();
    QVERIFY(tile);
    // Aims 24 in from the right edge at half height, so a tile 300 wide and 60 high is hit at
    // (276, 30); the point is mapped to the scene because the click goes to the whole view.
    const QPointF box = tile->mapToScene(QPointF(tile->width() - 24, tile->height() / 2));
    QTest::mouseClick(m.module->view(), Qt::LeftButton, {}, box.toPoint());
    QTRY_VERIFY(!value().timingCues);
    QVERIFY(value().audioName && value().formTips);
    // The value has changed by now, but the view may need a moment to draw it before the
    // screenshot.
    QTest::qWait(100);
    m.screenshot(QStringLiteral("audio-settings-%1").arg(kind == AudioSettingsKind::Workouts ? "workouts" : "prescriptions"));
    QVERIFY(m.inspector->tap(confirm));
    // Confirming must close the dialog, so the page on top is polled until it is no longer one.
    QTRY_VERIFY(!m.module->navigator()->top()->isDialog);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestAudioSettingsUi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_audio_settings_ui.moc"
