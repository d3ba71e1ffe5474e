#pragma once
// The module's bundled raster pictures, decoded at the size they are shown:
//
//   Image { source: "image://asset/assets/assessments_thumbnail.png"; sourceSize.width: 200; asynchronous: true }
//
// The reader is told the format, so no image plugin is loaded to guess it: Qt Quick's own loader
// asks every installed plugin (WebP, TIFF, JPEG, ...) on the first picture it reads. A size asked
// for with one side zero keeps the picture's aspect; both sides fit it inside; a picture is never
// made larger than it is. SVG assets go through the "icon" provider.
//
// Pre-scaled copies: for the sizes the views ask most (the directory's thumbnails, 200 wide, at
// device pixel ratios 1 and 2) the build stores copies scaled by this very code
// (zafi-asset-scaler), "assets/x@200x180.png" beside "assets/x.png". Reading one is a ninth of
// the work of decoding the whole picture and scaling it. The scaling gives straight (not
// premultiplied) 8-bit pixels, which a PNG holds as they are: what a copy shows is the same to
// the bit. A size without a copy is scaled as it is shown.
#include <QQuickImageProvider>

namespace zafi {

class AssetImageProvider : public QQuickImageProvider {
public:
    AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The same decoding for C++ callers: a PNG under the module's resources ("assets/x.png"),
    // from its pre-scaled copy where the build made one. A null image when it is missing or not
    // a PNG.
    static QImage decode(const QString& assetPath, const QSize& requestedSize);
    // Decodes and scales the PNG file at `path` (no pre-scaled copy).
    static QImage decodeFile(const QString& path, const QSize& requestedSize);
    // Where the pre-scaled copy of `assetPath` at `size` lies among the resources.
    static QString scaledCopyPath(const QString& assetPath, const QSize& size);
};

} // namespace zafi
