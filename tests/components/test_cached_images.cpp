// Network images through the media cache, straight from the image provider: what it decodes and
// at which size, what it says when it cannot, and that its decodes need nothing of Qt's global
// thread pool (which a host and Qt's own painting share).
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "tests/support/test_http_server.h"
#include "zafi_components/src/common_widgets/media/cached_image_provider.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"

using namespace zafi;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;

namespace {

QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A request under way, watched from the start (its answer may come before anyone waits).
struct Pending {
    std::unique_ptr<QQuickImageResponse> response;
    std::unique_ptr<QSignalSpy> finished;

    // Waits for the answer: its image, or a null image and the error.
    std::pair<QImage, QString> answer()
    {
        if (finished->isEmpty() && !finished->wait(10000))
            return {QImage(), QStringLiteral("(no answer)")};
        const std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
        return {texture ? texture->image() : QImage(), response->errorString()};
    }
};

// A served image set, its cache and the provider on it.
struct Fixture {
    TestHttpServer server;
    QTemporaryDir dir;
    std::shared_ptr<MediaCache> cache = std::make_shared<MediaCache>(dir.path());
    std::unique_ptr<CachedImageProvider> provider = std::make_unique<CachedImageProvider>(cache);

    Fixture()
    {
        server.on("GET", "/photo.png", TestReply::text(200, pngBytes(QSize(120, 80)), "image/png"));
        server.on("GET", "/streamed.png", TestReply::closeDelimited(pngBytes(QSize(120, 80)), "image/png"));
        server.on("GET", "/notes.png", TestReply::text(200, "not a picture", "image/png"));
        server.on("GET", "/mislabelled.jpg", TestReply::text(200, pngBytes(QSize(120, 80)), "image/jpeg"));
    }
    Pending request(const QString& path, QSize size = QSize())
    {
        Pending p;
        p.response.reset(provider->requestImageResponse(CachedImageProvider::idFor(server.baseUrl() + path), size));
        p.finished = std::make_unique<QSignalSpy>(p.response.get(), &QQuickImageResponse::finished);
        return p;
    }
};

} // namespace

class TestCachedImages : public QObject {
    Q_OBJECT
private slots:
    void decodesAtTheSizeShown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected"); // invalid: an error
        QTest::addColumn<QString>("error");
        // The image is 120x80.
        QTest::newRow("natural size") << "/photo.png" << QSize() << QSize(120, 80) << "";
        QTest::newRow("width asked") << "/photo.png" << QSize(60, 0) << QSize(60, 40) << "";
        // Other aspect ratios get enough pixels to fill the box in any fill mode.
        QTest::newRow("square box") << "/photo.png" << QSize(30, 30) << QSize(45, 30) << "";
        QTest::newRow("never enlarged") << "/photo.png" << QSize(480, 0) << QSize(120, 80) << "";
        // The URL's suffix names the format to try first, not the only one.
        QTest::newRow("named for another format") << "/mislabelled.jpg" << QSize(60, 0) << QSize(60, 40) << "";
        QTest::newRow("not kept, streamed") << "/streamed.png" << QSize(60, 0) << QSize(60, 40) << "";
        QTest::newRow("missing") << "/gone.png" << QSize(60, 0) << QSize() << "Not Found";
        QTest::newRow("not an image") << "/notes.png" << QSize(60, 0) << QSize() << "cannot decode";
    }
    void decodesAtTheSizeShown()
    {
        QFETCH(QString, path);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QFETCH(QString, error);
        Fixture f;
        auto pending = f.request(path, requested);
        const auto [image, failure] = pending.answer();
        QCOMPARE(image.isNull() ? QSize() : image.size(), expected);
        if (error.isEmpty())
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        else
            QVERIFY2(failure.contains(error), qPrintable(failure));
    }

    // A host's long jobs on Qt's global pool (or the raster engine's fills, which wait for it)
    // must not hold up the images, nor the images them.
    void decodesWhileQtsGlobalPoolIsBusy()
    {
        QThreadPool* global = QThreadPool::globalInstance();
        const int max = global->maxThreadCount();
        QSemaphore gate;
        global->setMaxThreadCount(1);
        global->start([&gate] { gate.acquire(); });
        const auto reopen = qScopeGuard([&] {
            gate.release();
            global->waitForDone();
            global->setMaxThreadCount(max);
        });

        Fixture f;
        auto first = f.request("/photo.png", QSize(60, 0));
        auto second = f.request("/streamed.png", QSize(60, 0));
        QCOMPARE(first.answer().first.size(), QSize(60, 40));
        QCOMPARE(second.answer().first.size(), QSize(60, 40));
    }

    // Loads under way keep what they need when the provider (its engine) goes first.
    void answersAfterTheProviderIsGone()
    {
        Fixture f;
        std::vector<Pending> requests;
        for (int i = 0; i < 4; ++i)
            requests.push_back(f.request(i % 2 ? "/photo.png" : "/streamed.png", QSize(60, 0)));
        f.provider.reset();
        for (Pending& pending : requests) {
            const auto [image, failure] = pending.answer();
            QVERIFY2(!image.isNull(), qPrintable(failure));
            QCOMPARE(image.size(), QSize(60, 40));
        }
    }
};

QTEST_MAIN(TestCachedImages)
#include "test_cached_images.moc"
