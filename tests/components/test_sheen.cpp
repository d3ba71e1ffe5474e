// The sheen over loading placeholders: what it paints, that each frame repaints where the band
// was and is, that layout moves show, and that it keeps nothing running when it cannot be seen.
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZafiPlugin)

namespace {
const QByteArray kScene = R"(
import QtQuick
import Zafi
Rectangle {
    width: 300; height: 200; color: "white"
    ZafiSheen {
        objectName: "sheen"
        anchors.fill: parent
        running: false
        baseColor: "#202020"; highlightColor: "#F0F0F0"
        Item {
            objectName: "holder"
            x: 10; y: 10
            PlaceholderBox { width: 100; height: 40; radius: 8 }
            PlaceholderBox { y: 60; width: 280; height: 40 }
        }
    }
    PlaceholderBox { x: 10; y: 150; width: 50; height: 30; color: "red" }
}
)";
// The phase at which the middle of the band passes (60, 30) in a 300x200 sheen.
constexpr double kBandOverFirstBox = 0.3389;
} // namespace

class TestSheen : public QObject {
    Q_OBJECT
    QQuickView _view;
    QObject* _sheen = nullptr;

    QRgb at(int x, int y) { return _view.grabWindow().pixel(x, y); }

private slots:
    void initTestCase()
    {
        _view.engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(_view.engine());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/sheen_test/Scene.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        _view.setContent(QUrl(), &component, root);
        _view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&_view));
        _sheen = root->findChild<QObject*>("sheen");
        QVERIFY(_sheen);
    }

    void paintsItsBoxesInTheBaseColourAwayFromTheBand()
    {
        _sheen->setProperty("phase", 0.0); // the band lies left of the sheen
        QCOMPARE(at(50, 30), qRgb(0x20, 0x20, 0x20));
        QCOMPARE(at(250, 90), qRgb(0x20, 0x20, 0x20));
        QCOMPARE(at(5, 5), qRgb(0xFF, 0xFF, 0xFF)); // between boxes nothing
        QCOMPARE(at(10, 10), qRgb(0xFF, 0xFF, 0xFF)); // the rounded corner
        QCOMPARE(at(30, 165), qRgb(0xFF, 0, 0)); // a box outside a sheen keeps its colour
    }

    void aFrameRepaintsWhereTheBandWasAndIs()
    {
        _sheen->setProperty("phase", kBandOverFirstBox);
        QVERIFY2(qRed(at(60, 30)) > 0xE0, qPrintable(QString::number(qRed(at(60, 30)), 16)));
        QCOMPARE(at(250, 90), qRgb(0x20, 0x20, 0x20));
        _sheen->setProperty("phase", 0.9);
        QCOMPARE(at(60, 30), qRgb(0x20, 0x20, 0x20)); // nothing of the band left behind
    }

    void aLayoutMoveShowsAtOnce()
    {
        _sheen->setProperty("phase", 0.0);
        QObject* holder = _sheen->findChild<QObject*>("holder");
        holder->setProperty("x", 40);
        QCOMPARE(at(25, 30), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(at(130, 30), qRgb(0x20, 0x20, 0x20));
        holder->setProperty("x", 10);
    }

    // Placeholders that cannot be seen, or a sheen told to stop, wake nothing.
    void runsOnlyWhileItCanBeSeen()
    {
        _sheen->setProperty("running", true);
        QTRY_VERIFY(_sheen->property("animating").toBool());
        QSignalSpy frames(&_view, &QQuickWindow::frameSwapped);
        QTRY_VERIFY(frames.count() > 2);

        _sheen->setProperty("visible", false);
        QVERIFY(!_sheen->property("animating").toBool());
        QTest::qWait(50); // the frame of the change
        frames.clear();
        QTest::qWait(300);
        QCOMPARE(frames.count(), 0);

        _sheen->setProperty("visible", true);
        QTRY_VERIFY(_sheen->property("animating").toBool());
        _sheen->setProperty("running", false);
        QVERIFY(!_sheen->property("animating").toBool());
    }
};

QTEST_MAIN(TestSheen)
#include "test_sheen.moc"
