// Bundled pictures decoded at the size they are shown, without loading every image plugin.
#include <QFile>
#include <QTest>

#include "zafi_components/src/common_widgets/asset_image_provider.h"

using namespace zafi;

namespace {
// The image-format plugins mapped into this process.
QStringList imagePluginsLoaded()
{
    // Linux lists every file mapped into the process here, shared libraries included.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The failure is returned as an entry, so a check for an empty list fails instead of passing
    // unseen.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            // The path is the last column of a line, so everything after the last space is taken.
            const QString path = QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
            // A library is usually mapped in several segments, each with its own line; its path is
            // kept once.
            if (!found.contains(path))
                found.append(path);
        }
    }
    return found;
}
} // namespace

// Qt Test runs the slots in declaration order, so the plugin check has to stay first: a plugin
// loaded by an earlier test would stay mapped.
class TestAssetImages : public QObject {
    Q_OBJECT
private slots:
    // First, while nothing else has read a picture in this process.
    void readsWithoutLoadingImagePlugins()
    {
        // Makes sure the process starts without plugins, so that any found at the end came from
        // this read.
        QVERIFY(imagePluginsLoaded().isEmpty());
        QSize size;
        AssetImageProvider provider;
        const QImage image = provider.requestImage(QStringLiteral("assets/assessments_thumbnail.png"), &size, QSize(200, 0));
        // A height of 0 leaves it to the aspect ratio: 540 * 200 / 600 = 180.
        QCOMPARE(image.size(), QSize(200, 180));
        QCOMPARE(size, image.size());
        QVERIFY2(imagePluginsLoaded().isEmpty(), qPrintable(imagePluginsLoaded().join(", ")));
    }

    void decodesAtTheSizeShown_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // The thumbnail is 600x540.
        QTest::newRow("natural size") << QSize() << QSize(600, 540);
        QTest::newRow("width only keeps the aspect") << QSize(200, 0) << QSize(200, 180);
        // The same rule the other way round: 600 * 54 / 540 = 60.
        QTest::newRow("height only keeps the aspect") << QSize(0, 54) << QSize(60, 54);
        // The tighter side decides. Height allows 100/540 and width 300/600, so the width becomes
        // 600 * 100 / 540, about 111.
        QTest::newRow("both: fits inside") << QSize(300, 100) << QSize(111, 100);
        QTest::newRow("never enlarged") << QSize(1200, 0) << QSize(600, 540);
    }
    void decodesAtTheSizeShown()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        const QImage image = AssetImageProvider::decode(QStringLiteral("assets/assessments_thumbnail.png"), requested);
        QCOMPARE(image.size(), expected);
    }

    // The build's pre-scaled copies give exactly what scaling the picture gives.
    void scaledCopiesShowTheSamePixels_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QSize>("size");
        for (const char* asset : {"assets/assessments_thumbnail.png", "assets/prescriptions_thumbnail.png"}) {
            QTest::addRow("%s at 200 (ratio 1)", asset) << asset << QSize(200, 180);
            QTest::addRow("%s at 400 (ratio 2)", asset) << asset << QSize(400, 360);
        }
    }
    void scaledCopiesShowTheSamePixels()
    {
        QFETCH(QString, asset);
        QFETCH(QSize, size);
        const QString copy = QStringLiteral(":/Zafi/") + AssetImageProvider::scaledCopyPath(asset, size);
        // Checked first, because the comparison below means little if there is no copy to read.
        QVERIFY2(QFile::exists(copy), qPrintable(copy + " is not among the resources"));
        const QImage fromCopy = AssetImageProvider::decode(asset, QSize(size.width(), 0));
        // Scales the full-size picture itself, given by its resource path, as the reference for
        // the copy.
        const QImage scaled = AssetImageProvider::decodeFile(QStringLiteral(":/Zafi/") + asset, QSize(size.width(), 0));
        QCOMPARE(fromCopy.size(), size);
        // Compared before the pixels, so a difference in format is reported as such.
        QCOMPARE(fromCopy.format(), scaled.format());
        QVERIFY(fromCopy == scaled);
    }

    void givesNothingForWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << "assets/no_such_picture.png";
        QTest::newRow("not a PNG") << "assets/zafi_logo_white.svg";
    }
    void givesNothingForWhatItCannotRead()
    {
        QFETCH(QString, path);
        // Both a missing file and a file of another type end in a null image.
        QVERIFY(AssetImageProvider::decode(path, QSize(100, 0)).isNull());
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestAssetImages)
#include "test_asset_images.moc"
