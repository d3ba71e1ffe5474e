// Drop shadows made as images: what the provider reads from its id, what it draws, and its cache.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <cmath>
#include <vector>

#include "zafi_components/src/common_widgets/shadow_image_provider.h"

using namespace zafi;

namespace {
int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}
ShadowSpec spec(int w, int h, double radius, double blur, QRgb color = 0x29000000, double spread = 0)
{
    ShadowSpec s;
    s.size = QSize(w, h);
    s.radius = radius;
    s.blur = blur;
    s.color = QColor::fromRgba(color);
    s.spread = spread;
    return s;
}
// The shadow's alpha blurred the slow, obvious way: a direct 2-D sum of Gaussian weights over
// every pixel of the silhouette, in double precision.
QImage referenceAlpha(const ShadowSpec& s)
{
    const int m = s.margin();
    const int w = s.size.width() + 2 * m, h = s.size.height() + 2 * m;
    const QImage mask = shadowSilhouette(s);
    const double sigma = s.blur * 0.57735 + 0.5;
    const int reach = int(std::ceil(3 * sigma));
    double total = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            total += std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
    QImage out(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int dy = std::max(-reach, -y); dy <= std::min(reach, h - 1 - y); ++dy) {
                const uchar* row = mask.constScanLine(y + dy);
                for (int dx = std::max(-reach, -x); dx <= std::min(reach, w - 1 - x); ++dx)
                    sum += row[x + dx] / 255.0 * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
            }
            out.scanLine(y)[x] = uchar(std::lround(std::clamp(sum / total, 0.0, 1.0) * s.color.alphaF() * 255));
        }
    }
    return out;
}
// The shadow as a plain separable Gaussian in float would make it: every row blurred, then
// every column, with no line or column skipped, each sum in the order of its taps.
QImage plainSeparable(const ShadowSpec& s)
{
    const QImage mask = shadowSilhouette(s);
    const int w = mask.width(), h = mask.height();
    const double sigma = s.blur > 0 ? s.blur * 0.57735 + 0.5 : 0;
    const int r = sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
    std::vector<float> kernel(size_t(2 * r + 1), 1.f);
    if (sigma > 0) {
        double total = 0;
        for (int k = -r; k <= r; ++k)
            total += kernel[size_t(k + r)] = float(std::exp(-(k * k) / (2 * sigma * sigma)));
        for (float& k : kernel)
            k = float(k / total);
    }
    std::vector<float> rows(size_t(w) * h), blurred(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = std::max(-r, -x); k <= std::min(r, w - 1 - x); ++k)
                sum += mask.constScanLine(y)[x + k] / 255.f * kernel[size_t(k + r)];
            rows[size_t(y) * w + x] = sum;
        }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            float sum = 0;
            for (int k = std::max(-r, -y); k <= std::min(r, h - 1 - y); ++k)
                sum += rows[size_t(y + k) * w + x] * kernel[size_t(k + r)];
            blurred[size_t(y) * w + x] = sum;
        }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double k = std::clamp(double(blurred[size_t(y) * w + x]), 0.0, 1.0) * s.color.alphaF();
            out.setPixel(x, y, qPremultiply(qRgba(s.color.red(), s.color.green(), s.color.blue(), int(std::lround(k * 255)))));
        }
    return out;
}
// The silhouette painted straight into an alpha mask.
QImage oneGoSilhouette(const ShadowSpec& s)
{
    const int m = s.margin();
    QImage mask(s.size.width() + 2 * m, s.size.height() + 2 * m, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QRectF shape = QRectF(m, m, s.size.width(), s.size.height()).adjusted(-s.spread, -s.spread, s.spread, s.spread);
    const double r = std::min(s.radius + (s.radius > 0 ? s.spread : 0), std::min(shape.width(), shape.height()) / 2);
    p.drawRoundedRect(shape, r, r);
    return mask;
}
// Threads of this process that belong to a QThreadPool (Qt names them so).
int pooledThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        n += comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)" ? 1 : 0;
    }
    return n;
}
} // namespace

class TestShadow : public QObject {
    Q_OBJECT
private slots:
    void readsIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("blur");
        QTest::addColumn<QString>("color");
        QTest::addColumn<double>("spread");
        QTest::newRow("everything") << "35x35?radius=17.5&blur=6&color=14000000&spread=1" << true << QSize(35, 35) << 17.5 << 6.0
                                    << "#14000000" << 1.0;
        QTest::newRow("defaults") << "100x50" << true << QSize(100, 50) << 0.0 << 0.0 << "#29000000" << 0.0;
        QTest::newRow("colour with #") << "10x10?color=%23FF0000" << true << QSize(10, 10) << 0.0 << 0.0 << "#ffff0000" << 0.0;
        QTest::newRow("no size") << "?radius=2" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("one number") << "35" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("negative blur") << "35x35?blur=-1" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("blur not a number") << "35x35?blur=lots" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("huge blur") << "35x35?blur=1000" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("huge image") << "100000x10" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
        QTest::newRow("bad colour") << "10x10?color=nothex" << false << QSize() << 0.0 << 0.0 << "" << 0.0;
    }
    void readsIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        const std::optional<ShadowSpec> s = ShadowSpec::fromId(id);
        QCOMPARE(s.has_value(), valid);
        if (!valid)
            return;
        QFETCH(QSize, size);
        QFETCH(double, radius);
        QFETCH(double, blur);
        QFETCH(QString, color);
        QFETCH(double, spread);
        QCOMPARE(s->size, size);
        QCOMPARE(s->radius, radius);
        QCOMPARE(s->blur, blur);
        QCOMPARE(s->color, QColor(color));
        QCOMPARE(s->spread, spread);
    }

    void drawsABlurredSilhouette()
    {
        const ShadowSpec s = spec(100, 60, 20, 6, 0x80000000);
        const QImage image = renderShadow(s);
        const int m = s.margin();
        QVERIFY(m >= 10); // three sigmas of a blur of 6
        QCOMPARE(image.size(), QSize(100 + 2 * m, 60 + 2 * m));
        // Full strength in the middle, nothing at the image's corners, soft at the shape's edge.
        QCOMPARE(alphaAt(image, image.width() / 2, image.height() / 2), 0x80);
        QCOMPARE(alphaAt(image, 0, 0), 0);
        const int edge = alphaAt(image, m, image.height() / 2);
        QVERIFY2(edge > 0x20 && edge < 0x60, qPrintable(QString::number(edge)));
        // Centred on the shape, so a view places it by centring: left and right mirror.
        for (int x : {2, m, m + 5})
            QVERIFY(qAbs(alphaAt(image, x, 30) - alphaAt(image, image.width() - 1 - x, 30)) <= 1);
        // The colour is kept.
        const QColor mid = QColor::fromRgba(qUnpremultiply(image.pixel(image.width() / 2, image.height() / 2)));
        QCOMPARE(mid.rgb(), QColor(Qt::black).rgb());
    }

    // The fast blur gives the Gaussian's pixels: opaque colours show every rounding step.
    void matchesAPlainGaussian_data()
    {
        QTest::addColumn<ShadowSpec>("shadow");
        QTest::newRow("card, the module's grey") << spec(260, 220, 10, 6);
        QTest::newRow("opaque, round corners") << spec(100, 60, 20, 6, 0xFF000000);
        QTest::newRow("small blur, spread") << spec(40, 30, 5, 1, 0xFFBDBDBD, 2);
        QTest::newRow("circle") << spec(35, 35, 17.5, 4, 0xFFFFFFFF);
        QTest::newRow("wide blur, square corners") << spec(30, 20, 0, 20, 0xFF000000);
        QTest::newRow("thin line") << spec(200, 1, 0, 3, 0xFF000000);
    }
    void matchesAPlainGaussian()
    {
        QFETCH(ShadowSpec, shadow);
        const QImage fast = renderShadow(shadow);
        const QImage slow = referenceAlpha(shadow);
        QCOMPARE(fast.size(), slow.size());
        int worst = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x)
                worst = std::max(worst, std::abs(qAlpha(fast.pixel(x, y)) - slow.constScanLine(y)[x]));
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("off by %1").arg(worst)));
    }

    // The blur skips lines and columns it has summed before; that changes no pixel, at the edges
    // of the image (where the window is cut) and where the blur reaches past the shape.
    void skipsNothingAPlainPassWouldDraw_data()
    {
        QTest::addColumn<ShadowSpec>("shadow");
        QTest::newRow("card, the module's grey") << spec(260, 220, 10, 6);
        QTest::newRow("app bar, square corners") << spec(390, 56, 0, 4.5, 0x40000000);
        QTest::newRow("circle, opaque") << spec(35, 35, 17.5, 4, 0xFFFFFFFF);
        QTest::newRow("fractional radius and spread") << spec(150, 97, 7.5, 3, 0xFF336699, 1.5);
        QTest::newRow("blur wider than the shape") << spec(6, 4, 2, 20, 0xFF000000);
        QTest::newRow("one pixel") << spec(1, 1, 0, 6, 0xFF000000);
        QTest::newRow("thin line") << spec(200, 1, 0, 3, 0xFF000000);
        QTest::newRow("no blur") << spec(40, 30, 10, 0, 0xFF000000, 2);
    }
    void skipsNothingAPlainPassWouldDraw()
    {
        QFETCH(ShadowSpec, shadow);
        const QImage fast = renderShadow(shadow);
        const QImage plain = plainSeparable(shadow);
        QCOMPARE(fast.size(), plain.size());
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x)
                if (fast.pixel(x, y) != plain.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, a plain pass %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(fast.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(plain.pixel(x, y), 8, 16, QLatin1Char('0'))));
    }

    // Drawn without Qt's thread pool (which would keep its threads for 30 s after), and still the
    // very pixels of an antialiased painting straight into an alpha mask.
    void silhouetteStaysOffTheThreadPool_data()
    {
        QTest::addColumn<ShadowSpec>("shadow");
        QTest::newRow("tall card") << spec(360, 600, 20, 6);
        QTest::newRow("round corners, spread") << spec(300, 200, 40, 10, 0xFF000000, 3);
        QTest::newRow("wide, square corners") << spec(620, 240, 0, 20);
        QTest::newRow("circle") << spec(240, 240, 120, 8);
        QTest::newRow("fractional radius and spread") << spec(150, 97, 7.5, 3, 0x29000000, 1.5);
    }
    void silhouetteStaysOffTheThreadPool()
    {
        QFETCH(ShadowSpec, shadow);
        QThreadPool::globalInstance()->waitForDone(); // also ends the pool's idle threads
        QTRY_COMPARE(pooledThreads(), 0);
        const QImage mask = shadowSilhouette(shadow);
        (void)renderShadow(shadow);
        QCOMPARE(pooledThreads(), 0);
        QCOMPARE(mask, oneGoSilhouette(shadow)); // (this one does start pooled threads)
    }

    void radiusAndSpreadShapeIt()
    {
        // Without blur the silhouette is sharp: rounded corners stay clear.
        const QImage sharp = renderShadow(spec(40, 40, 10, 0, 0xFF000000));
        QCOMPARE(sharp.size(), QSize(40, 40));
        QCOMPARE(alphaAt(sharp, 0, 0), 0);
        QCOMPARE(alphaAt(sharp, 20, 0), 255);
        QCOMPARE(alphaAt(sharp, 0, 20), 255);
        // A spread of 3 grows the shape by 3 on every side.
        const QImage grown = renderShadow(spec(40, 40, 0, 0, 0xFF000000, 3));
        QCOMPARE(grown.size(), QSize(46, 46));
        QCOMPARE(alphaAt(grown, 0, 23), 255);
        QCOMPARE(alphaAt(grown, 45, 45), 255);
        // A radius beyond half the shape makes a circle.
        const QImage circle = renderShadow(spec(30, 30, 100, 0, 0xFF000000));
        QCOMPARE(alphaAt(circle, 2, 2), 0);
        QCOMPARE(alphaAt(circle, 15, 15), 255);
    }

    void cachesBySizeRadiusBlurAndColour()
    {
        ShadowImageProvider provider;
        const QImage a = provider.shadow(spec(35, 35, 17.5, 6));
        const QImage b = provider.shadow(spec(35, 35, 17.5, 6));
        QCOMPARE(provider.renderCount(), 1);
        QCOMPARE(a.cacheKey(), b.cacheKey());

        QSize size;
        const QImage c = provider.requestImage("35x35?radius=17.5&blur=6&color=29000000", &size, QSize());
        QCOMPARE(provider.renderCount(), 1); // the same shadow spelt as an id
        QCOMPARE(c.cacheKey(), a.cacheKey());
        QCOMPARE(size, a.size());

        for (const ShadowSpec& other : {spec(36, 35, 17.5, 6), spec(35, 35, 10, 6), spec(35, 35, 17.5, 4),
                                        spec(35, 35, 17.5, 6, 0x14000000), spec(35, 35, 17.5, 6, 0x29000000, 2)})
            QVERIFY(provider.shadow(other).cacheKey() != a.cacheKey());
        QCOMPARE(provider.renderCount(), 6);

        // A malformed id gives an empty image instead of failing.
        QVERIFY(provider.requestImage("bad", &size, QSize()).isNull());
        QVERIFY(size.isEmpty());
    }

    void cacheStaysWithinItsBudget()
    {
        ShadowImageProvider provider(200 * 1024);
        const QImage first = provider.shadow(spec(100, 100, 0, 6)); // about 60 kB
        for (int w = 101; w < 110; ++w)
            (void)provider.shadow(spec(w, 100, 0, 6));
        const int renders = provider.renderCount();
        (void)provider.shadow(spec(100, 100, 0, 6));
        QCOMPARE(provider.renderCount(), renders + 1); // evicted, drawn again
    }
};

QTEST_MAIN(TestShadow)
#include "test_shadow.moc"
