#pragma once
// Drop shadows as images, so that they draw on every scene-graph backend (the software one has
// no shader effects). A shadow is the blurred silhouette of a rounded rectangle:
//
//   image://shadow/<w>x<h>?radius=20&blur=6&color=29000000&spread=0
//
// <w>x<h> is the size of the shape that casts it, radius its corner radius, blur the blur radius
// (a Gaussian with sigma = blur * 0.57735 + 0.5, as box shadows are usually specified), spread
// grows the shape on every side, colour is RRGGBB or AARRGGBB. The image is larger than the shape
// by the blur's reach (and the spread) on every side and centred on it, so that a view places it
// by centring it on the shape and moving it by the shadow's offset (ZafiShadow does this).
// Images are kept in a cache keyed by everything that changes their pixels.
#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QSize>
#include <optional>

namespace zafi {

struct ShadowSpec {
    QSize size; // of the casting shape, logical pixels
    double radius = 0; // corner radius of the shape
    double blur = 0; // blur radius
    QColor color = QColor::fromRgba(0x29000000);
    double spread = 0;

    // Reads the provider id ("<w>x<h>?radius=..&blur=..&color=..&spread=.."); none when it is
    // malformed or asks for an unreasonable image.
    [[nodiscard]] static std::optional<ShadowSpec> fromId(const QString& id);
    // The cache key: equal exactly when the rendered pixels are equal.
    [[nodiscard]] QString key() const;
    // How far the image reaches beyond the shape on each side.
    [[nodiscard]] int margin() const;
};

// The shape that casts the shadow, grown by the spread and centred in an Alpha8 image of the
// shadow's size: what the blur starts from.
[[nodiscard]] QImage shadowSilhouette(const ShadowSpec& spec);
// Renders one shadow without any cache.
[[nodiscard]] QImage renderShadow(const ShadowSpec& spec);

class ShadowImageProvider : public QQuickImageProvider {
public:
    explicit ShadowImageProvider(qsizetype cacheBytes = 32 * 1024 * 1024);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The cached shadow for this spec (renders it on a miss).
    [[nodiscard]] QImage shadow(const ShadowSpec& spec);
    [[nodiscard]] int renderCount() const;

private:
    mutable QMutex _mutex; // the engine may ask from its image reader thread
    QCache<QString, QImage> _cache;
    int _renders = 0;
};

} // namespace zafi
