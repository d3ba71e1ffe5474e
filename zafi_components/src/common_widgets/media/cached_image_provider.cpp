#include "zafi_components/src/common_widgets/media/cached_image_provider.h"

#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/media/rounded_picture.h"

#include "zafi_api/src/http/http_transport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <mutex>

namespace zafi {

namespace {

// One image request, shared by the response (on the image reader's thread), the cache fetch
// (on the cache's thread) and the decoder (on the provider's decoding pool).
struct ImageJob {
    std::mutex mutex;
    QQuickImageResponse* response = nullptr; // null once the response is gone
    QImage image;
    QString error;
    bool done = false;

    void finish(QImage decoded, QString failure)
    {
        const std::lock_guard lock(mutex);
        if (done)
            return;
        done = true;
        image = std::move(decoded);
        error = std::move(failure);
        // Queued to the response's own thread, so that it is never reported before its
        // reader has connected to it.
        if (response)
            QMetaObject::invokeMethod(response, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }
};

class CachedImageResponse : public QQuickImageResponse {
public:
    explicit CachedImageResponse(std::shared_ptr<ImageJob> job) : _job(std::move(job)) { _job->response = this; }
    ~CachedImageResponse() override
    {
        const std::lock_guard lock(_job->mutex);
        _job->response = nullptr;
    }
    QQuickTextureFactory* textureFactory() const override
    {
        const std::lock_guard lock(_job->mutex);
        return QQuickTextureFactory::textureFactoryForImage(_job->image);
    }
    QString errorString() const override
    {
        const std::lock_guard lock(_job->mutex);
        return _job->error;
    }

private:
    std::shared_ptr<ImageJob> _job;
};

// Decodes at the size asked for, or larger where the aspect ratios differ (so any fill mode
// has enough pixels), never larger than the file.
QImage decode(QImageReader& reader, const QSize& requested, QString* error)
{
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        QSize target = requested;
        if (target.width() <= 0)
            target.setWidth(full.width() * target.height() / std::max(1, full.height()));
        if (target.height() <= 0)
            target.setHeight(full.height() * target.width() / std::max(1, full.width()));
        const QSize scaled = full.scaled(target, Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < full.width() && !scaled.isEmpty())
            reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (image.isNull())
        *error = QStringLiteral("cannot decode the image: %1").arg(reader.errorString());
    return image;
}

// The image bytes straight from the network, for an answer the cache does not keep.
QCoro::Task<QByteArray> stream(QString url, QString* failure)
{
    try {
        http::HttpRequest request{http::Method::get, QUrl(url), {}, {}};
        auto response = co_await http::send(std::move(request));
        if (response.statusCode >= 200 && response.statusCode <= 299)
            co_return response.body;
        *failure = QStringLiteral("HTTP status %1").arg(response.statusCode);
    } catch (const std::exception& error) {
        *failure = QString::fromUtf8(error.what());
    }
    co_return QByteArray();
}

// Holds the decoding pool for the coroutine; the last holder may be the provider's destructor
// or the end of a load (on the cache's thread), never a decode (it would wait for itself).
QCoro::Task<void> load(std::shared_ptr<MediaCache> cache, std::shared_ptr<QThreadPool> decoders, std::shared_ptr<ImageJob> job,
                       QString url, QSize requested, qreal radiusShare)
{
    QString path;
    QString failure;
    bool notKept = false;
    try {
        const MediaCacheEntry entry = co_await cache->fetch(url);
        path = entry.filePath;
    } catch (const MediaNotKeptError&) {
        notKept = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    QByteArray bytes;
    if (notKept) {
        auto streamed = co_await stream(url, &failure);
        bytes = std::move(streamed);
    }
    if (!failure.isEmpty()) {
        job->finish(QImage(), failure);
        co_return;
    }
    decoders->start([job, url, path, bytes, requested, radiusShare] {
        QString error;
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader;
        const auto open = [&](const QByteArray& format) {
            reader.setFormat(format);
            if (path.isEmpty())
                reader.setDevice(&buffer);
            else
                reader.setFileName(path);
        };
        // The cached file has no suffix: told the URL's, the reader loads that format's plugin
        // alone, where guessing from the content loads every image plugin first. It guesses
        // when the data is not what the suffix says.
        const QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
        open(suffix.toLatin1());
        if (!suffix.isEmpty() && !reader.canRead())
            open(QByteArray());
        QImage image = decode(reader, requested, &error);
        if (radiusShare > 0 && !image.isNull() && requested.isValid() && !requested.isEmpty())
            image = roundedCover(image, requested, radiusShare * requested.width());
        if (!image.isNull())
            qCDebug(lcComponents) << "cached image:" << url << "ready at" << image.size();
        job->finish(std::move(image), error);
    });
}

} // namespace

CachedImageProvider::CachedImageProvider(std::shared_ptr<MediaCache> cache)
    : _cache(std::move(cache)), _decoders(std::make_shared<QThreadPool>())
{
    _decoders->setObjectName(QStringLiteral("zafi image decoding"));
    _decoders->setMaxThreadCount(kDecodingThreads);
    _decoders->setExpiryTimeout(kDecoderExpiryMs);
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto job = std::make_shared<ImageJob>();
    auto* response = new CachedImageResponse(job);
    const QString url = urlFor(id);
    const qreal radiusShare = radiusShareOf(id);
    if (url.isEmpty() || !_cache) {
        job->finish(QImage(), QStringLiteral("no image URL"));
        return response;
    }
    // The cache belongs to its own thread; this may be the image reader's.
    std::shared_ptr<MediaCache> cache = _cache;
    QMetaObject::invokeMethod(
        cache.get(),
        [cache, decoders = _decoders, job, url, requestedSize, radiusShare] {
            load(cache, decoders, job, url, requestedSize, radiusShare);
        },
        Qt::QueuedConnection);
    return response;
}

QString CachedImageProvider::idFor(const QString& url)
{
    return QString::fromLatin1(url.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString CachedImageProvider::roundedIdFor(const QString& url, qreal radiusShare)
{
    return QStringLiteral("rounded/%1/").arg(radiusShare) + idFor(url);
}

qreal CachedImageProvider::radiusShareOf(const QString& id)
{
    if (!id.startsWith(QLatin1String("rounded/")))
        return 0;
    bool ok = false;
    const qreal share = id.section(QLatin1Char('/'), 1, 1).toDouble(&ok);
    return ok && share > 0 ? share : 0;
}

QString CachedImageProvider::urlFor(const QString& id)
{
    // The URL's part is the last one (base64url has no "/").
    const QString encoded = id.section(QLatin1Char('/'), -1);
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

void CachedImageProvider::install(QQmlEngine* engine)
{
    if (!engine || engine->imageProvider(kId))
        return;
    ModuleContext* context = ModuleContext::find(engine);
    std::shared_ptr<MediaCache> cache = context ? context->container().read(mediaCacheProvider) : MediaCache::defaultInstance();
    engine->addImageProvider(kId, new CachedImageProvider(std::move(cache)));
}

MediaSupport::MediaSupport(QObject* parent) : QObject(parent) { }

MediaSupport* MediaSupport::create(QQmlEngine* engine, QJSEngine*)
{
    CachedImageProvider::install(engine);
    return new MediaSupport(nullptr);
}

QString MediaSupport::imageSource(const QString& url) const
{
    if (url.isEmpty())
        return QString();
    return QStringLiteral("image://") + CachedImageProvider::kId + QLatin1Char('/') + CachedImageProvider::idFor(url);
}

QString MediaSupport::roundedImageSource(const QString& url, qreal radiusShare) const
{
    if (url.isEmpty())
        return QString();
    return QStringLiteral("image://") + CachedImageProvider::kId + QLatin1Char('/') +
           CachedImageProvider::roundedIdFor(url, radiusShare);
}

} // namespace zafi
