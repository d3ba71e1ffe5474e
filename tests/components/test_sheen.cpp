// The sheen over loading placeholders: what it paints, that each frame repaints where the band
// was and is, that layout moves show, and that it keeps nothing running when it cannot be seen.
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdlib>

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
            PlaceholderBox { objectName: "first"; width: 100; height: 40; radius: 8 }
            PlaceholderBox { y: 60; width: 280; height: 40 }
        }
        Item {
            x: 120; y: 110; width: 100; height: 30
            clip: true
            PlaceholderBox { width: 150; height: 15; radius: 10 }
            PlaceholderBox { y: 18; width: 12; height: 12; radius: 6 }
            PlaceholderBox { x: 40; y: 17; width: 12; height: 12; radius: 6 }
        }
        PlaceholderBox { x: 235; y: 112; width: 51; height: 77; radius: 10 }
    }
    PlaceholderBox { x: 10; y: 150; width: 50; height: 30; color: "red" }
}
)";
// The phase at which the middle of the band passes (60, 30) in a 300x200 sheen.
constexpr double kBandOverFirstBox = 0.3389;

// The scene above as one gradient painted over each whole shape.
QImage reference(double phase)
{
    struct Shape {
        QRect rect;
        double radius;
        QRect clip;
    };
    const QRect sheen(0, 0, 300, 200);
    const Shape shapes[] = {{{10, 10, 100, 40}, 8, sheen},
                            {{10, 70, 280, 40}, 0, sheen},
                            {{120, 110, 150, 15}, 7.5, {120, 110, 100, 30}},
                            {{120, 128, 12, 12}, 6, {120, 110, 100, 30}},
                            {{160, 127, 12, 12}, 6, {120, 110, 100, 30}},
                            {{235, 112, 51, 77}, 10, sheen}};
    QLinearGradient band(QPointF(-300 + 600 * phase, 0), QPointF(600 * phase, 100));
    band.setColorAt(0.35, QColor(0x20, 0x20, 0x20));
    band.setColorAt(0.5, QColor(0xF0, 0xF0, 0xF0));
    band.setColorAt(0.65, QColor(0x20, 0x20, 0x20));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Shape& s : shapes) {
        painter.setClipRect(s.clip);
        painter.setBrush(band);
        painter.drawRoundedRect(s.rect, s.radius, s.radius);
    }
    painter.setClipping(false);
    painter.fillRect(QRect(10, 150, 50, 30), Qt::red);
    return image;
}

// The largest difference of one channel between two images, and where.
std::pair<int, QPoint> largestDifference(const QImage& a, const QImage& b)
{
    std::pair<int, QPoint> largest{0, {}};
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (d > largest.first)
                largest = {d, QPoint(x, y)};
        }
    }
    return largest;
}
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

    // What the window shows, frame after frame, while the band crosses straight edges, rounded
    // corners, pills, a clipped box and a tall one: the band image moved over the boxes looks like
    // the gradient painted over each whole shape, and each frame leaves nothing of the last one.
    void aSweepLooksLikeTheGradientOverTheWholeShapes()
    {
        QSignalSpy frames(&_view, &QQuickWindow::frameSwapped);
        for (int step = 0; step <= 50; ++step) {
            const double phase = step / 50.0;
            const bool moves = _sheen->property("phase").toDouble() != phase;
            frames.clear();
            _sheen->setProperty("phase", phase);
            if (moves)
                QVERIFY(frames.wait());
            // What the window's backing store holds, as it was updated frame by frame.
            const QImage shown = _view.screen()->grabWindow(_view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const auto [difference, where] = largestDifference(shown, reference(phase));
            // At this contrast the band changes 4 levels a pixel: its place on whole pixels and
            // the steps of the painter's colour table make up to 4 (a frame behind: 50).
            QVERIFY2(
                difference <= 5,
                qPrintable(
                    QStringLiteral("phase %1: %2 levels at (%3, %4)").arg(phase).arg(difference).arg(where.x()).arg(where.y())));
        }
    }

    void aLayoutChangeShowsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("restore");
        QTest::addColumn<QPoint>("shows"); // a pixel that shows the box afterwards (if any)
        QTest::addColumn<QPoint>("gone"); // one that no longer does
        QTest::newRow("an item in between moves")
            << QByteArray("x") << QVariant(40) << QVariant(10) << QPoint(130, 30) << QPoint(25, 30);
        QTest::newRow("it shrinks") << QByteArray("height") << QVariant(20) << QVariant(40) << QPoint(50, 20) << QPoint(50, 40);
        QTest::newRow("it is hidden") << QByteArray("visible") << QVariant(false) << QVariant(true) << QPoint() << QPoint(50, 30);
    }
    void aLayoutChangeShowsAtOnce()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QVariant, restore);
        QFETCH(QPoint, shows);
        QFETCH(QPoint, gone);
        _sheen->setProperty("phase", 0.0);
        QObject* target = _sheen->findChild<QObject*>(property == "x" ? "holder" : "first");
        QVERIFY(target->setProperty(property, value));
        QSignalSpy frames(&_view, &QQuickWindow::frameSwapped);
        QVERIFY(frames.wait());
        const QImage shown = _view.screen()->grabWindow(_view.winId()).toImage();
        if (!shows.isNull())
            QCOMPARE(shown.pixel(shows), qRgb(0x20, 0x20, 0x20));
        QCOMPARE(shown.pixel(gone), qRgb(0xFF, 0xFF, 0xFF));
        QVERIFY(target->setProperty(property, restore));
        QVERIFY(frames.wait());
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
