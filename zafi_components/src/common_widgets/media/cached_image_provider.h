#pragma once
// Network images through the media cache, for QML: "image://cached/<id>" where the id is the
// image URL in base64url (so that no character of it is lost to URL parsing). The first request
// downloads the image into the cache; later ones read the cached file. Decoding runs on Qt's
// thread pool, the cache on its own (UI) thread.
//
//   Image { source: Media.imageSource("https://cdn.example.com/a.png") }
//
// The QML singleton `Media` installs the provider on its engine when first used, on the media
// cache of the engine's module (mediaCacheProvider).
#include <QObject>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>

#include <memory>

namespace zafi {
class MediaCache;

class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString kId = QStringLiteral("cached");

    explicit CachedImageProvider(std::shared_ptr<MediaCache> cache);
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The provider's id of an image URL, and back.
    [[nodiscard]] static QString idFor(const QString& url);
    [[nodiscard]] static QString urlFor(const QString& id);
    // Adds the provider to `engine` unless it has one already.
    static void install(QQmlEngine* engine);

private:
    std::shared_ptr<MediaCache> _cache;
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
};

} // namespace zafi
