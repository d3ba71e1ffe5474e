// The media plugin's frame scaler against Qt's own conversion: a frame made from a known
// picture, converted whole by QVideoFrame::toImage and scaled smoothly, is what the scaler
// gives in one pass, within a few levels of each colour.
#include <QPainter>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include "zafi_media_qt/src/frame_scaler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace zafi;

namespace {

// Colour bars, a gradient and a white label on a flat colour: what the demo videos hold.
QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QPainter p(&image);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRect(i * size.width() / 8, 0, size.width() / 8 + 1, size.height() / 4), bars[i]);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, QColor(255, 128, 0));
    p.fillRect(QRect(0, size.height() * 3 / 4, size.width(), size.height() / 4), gradient);
    p.fillRect(QRect(size.width() / 4, size.height() / 2 - 20, size.width() / 2, 40), Qt::white);
    return image;
}

// BT.601, limited range: what a decoder hands over for these videos.
int luma(QRgb c)
{
    return std::clamp(16 + (66 * qRed(c) + 129 * qGreen(c) + 25 * qBlue(c) + 128) / 256, 0, 255);
}
int chromaU(QRgb c)
{
    return std::clamp(128 + (-38 * qRed(c) - 74 * qGreen(c) + 112 * qBlue(c) + 128) / 256, 0, 255);
}
int chromaV(QRgb c)
{
    return std::clamp(128 + (112 * qRed(c) - 94 * qGreen(c) - 18 * qBlue(c) + 128) / 256, 0, 255);
}

QVideoFrame frameOf(const QImage& image, QVideoFrameFormat::PixelFormat pixelFormat)
{
    QVideoFrameFormat format(image.size(), pixelFormat);
    format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    format.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(luma(image.pixel(x, y)));
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const QRgb c = image.pixel(2 * x, 2 * y);
            if (pixelFormat == QVideoFrameFormat::Format_NV12) {
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x] = uchar(chromaU(c));
                frame.bits(1)[y * frame.bytesPerLine(1) + 2 * x + 1] = uchar(chromaV(c));
            } else {
                frame.bits(1)[y * frame.bytesPerLine(1) + x] = uchar(chromaU(c));
                frame.bits(2)[y * frame.bytesPerLine(2) + x] = uchar(chromaV(c));
            }
        }
    frame.unmap();
    return frame;
}

} // namespace

class TestFrameScaler : public QObject {
    Q_OBJECT
private slots:
    void matchesQtsConversionScaled_data();
    void matchesQtsConversionScaled();
    void invalidFramesGiveNoPicture();
};

void TestFrameScaler::matchesQtsConversionScaled_data()
{
    QTest::addColumn<QVideoFrameFormat::PixelFormat>("format");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    const auto yuv = QVideoFrameFormat::Format_YUV420P;
    QTest::newRow("the exercise view's box") << yuv << QSize(211, 375) << QSize(210, 375);
    QTest::newRow("a wider box: fitted by its height") << yuv << QSize(390, 375) << QSize(210, 375);
    QTest::newRow("half") << yuv << QSize(180, 320) << QSize(180, 320);
    QTest::newRow("a box larger than the frame: as decoded") << yuv << QSize(400, 800) << QSize(360, 640);
    QTest::newRow("no box: as decoded") << yuv << QSize() << QSize(360, 640);
    QTest::newRow("NV12") << QVideoFrameFormat::Format_NV12 << QSize(211, 375) << QSize(210, 375);
}

void TestFrameScaler::matchesQtsConversionScaled()
{
    QFETCH(QVideoFrameFormat::PixelFormat, format);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    const QVideoFrame frame = frameOf(picture(QSize(360, 640)), format);
    QVERIFY(frame.isValid());
    FrameScaler scaler;
    const QImage scaled = scaler.picture(frame, box);
    QCOMPARE(scaled.size(), expected);
    QVERIFY(!scaled.hasAlphaChannel() || scaled.pixelColor(5, 5).alpha() == 255);
    const QImage reference = frame.toImage().scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 total = 0;
    int apart = 0; // pixels more than 24 levels apart
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = scaled.pixel(x, y), b = reference.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            total += d;
            apart += d > 24 ? 1 : 0;
            QCOMPARE(qAlpha(a), 255);
        }
    const int pixels = expected.width() * expected.height();
    const double mean = double(total) / pixels;
    // Flat areas agree to a level or two; only at the bars' edges do the filters weigh the two
    // colours differently (a swapped channel or another colour matrix is off everywhere).
    QVERIFY2(mean < 4.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    QVERIFY2(apart < pixels / 25, qPrintable(QStringLiteral("%1 of %2 pixels apart").arg(apart).arg(pixels)));
    // The label's centre and a bar's: the same colour, whatever the filter.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
    };
    QVERIFY(near(scaled.pixelColor(expected.width() / 2, expected.height() / 2), Qt::white));
    QVERIFY(near(scaled.pixelColor(expected.width() * 5 / 16, expected.height() / 8), QColor(Qt::cyan)));
    QVERIFY(near(scaled.pixelColor(expected.width() / 2, expected.height() * 5 / 8), QColor(40, 120, 200)));
}

void TestFrameScaler::invalidFramesGiveNoPicture()
{
    FrameScaler scaler;
    QVERIFY(scaler.picture(QVideoFrame(), QSize(100, 100)).isNull());
}

QTEST_MAIN(TestFrameScaler)
#include "test_frame_scaler.moc"
