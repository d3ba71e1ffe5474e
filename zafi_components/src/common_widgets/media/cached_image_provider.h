#pragma once
// Network images through the media cache, for QML: "image://cached/<id>" where the id is the
// image URL in base64url (so that no character of it is lost to URL parsing). The first request
// downloads the image into the cache; later ones read the cached file. Decoding runs on the
// provider's own pool of kDecodingThreads threads, which end after kDecoderExpiryMs without work,
// the cache on its own (UI) thread. The decodes stay off Qt's global pool: the raster paint
// engine hands large fills to that pool and waits for them, so long decodes queued there would
// hold up painting, and a host's own jobs there would hold up the images.
//
//   Image { source: Media.imageSource("https://cdn.example.com/a.png") }
//
// The QML singleton `Media` installs the provider on its engine when first used, on the media
// cache of the engine's module (mediaCacheProvider).
#include <QObject>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QThreadPool>

#include <memory>

namespace zafi {
class MediaCache;

class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString kId = QStringLiteral("cached");
    static constexpr int kDecodingThreads = 2;
    static constexpr int kDecoderExpiryMs = 10000;

    // Loads under way keep the decoding pool (and the cache) after the provider is gone.
    explicit CachedImageProvider(std::shared_ptr<MediaCache> cache);
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The provider's id of an image URL, and back. A rounded image's id is
    // "rounded/<radius share>/<id of the URL>".
    [[nodiscard]] static QString idFor(const QString& url);
    [[nodiscard]] static QString urlFor(const QString& id);
    [[nodiscard]] static QString roundedIdFor(const QString& url, qreal radiusShare);
    // The radius share of a rounded image's id; 0 for a plain one.
    [[nodiscard]] static qreal radiusShareOf(const QString& id);
    // Adds the provider to `engine` unless it has one already.
    static void install(QQmlEngine* engine);

private:
    std::shared_ptr<MediaCache> _cache;
    std::shared_ptr<QThreadPool> _decoders;
};

class MediaSupport : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Media)
    QML_SINGLETON
public:
    // Not default-constructible: Qt 6.4 would build the singleton without create().
    explicit MediaSupport(QObject* parent);
    static MediaSupport* create(QQmlEngine* engine, QJSEngine*);

    // The image source of a network image URL; empty for an empty URL.
    Q_INVOKABLE QString imageSource(const QString& url) const;
    // The same image scaled to cover the Image's sourceSize, its corners rounded by
    // `radiusShare` times the width of that size (0.1333 for a radius of 20 on a 150 box).
    Q_INVOKABLE QString roundedImageSource(const QString& url, qreal radiusShare) const;
};

} // namespace zafi
