#pragma once
// The module's bundled raster pictures, decoded at the size they are shown:
//
//   Image { source: "image://asset/assets/assessments_thumbnail.png"; sourceSize.width: 200; asynchronous: true }
//
// The reader is told the format, so no image plugin is loaded to guess it: Qt Quick's own loader
// asks every installed plugin (WebP, TIFF, JPEG, ...) on the first picture it reads. A size asked
// for with one side zero keeps the picture's aspect; both sides fit it inside; a picture is never
// made larger than it is. SVG assets go through the "icon" provider.
#include <QQuickImageProvider>

namespace zafi {

class AssetImageProvider : public QQuickImageProvider {
public:
    AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The same decoding for C++ callers: a PNG under the module's resources ("assets/x.png").
    // A null image when it is missing or not a PNG.
    static QImage decode(const QString& assetPath, const QSize& requestedSize);
};

} // namespace zafi
