/*
 * Turns an asset path and a requested size into a decoded picture. requestImage() goes through
 * decode(), which works out the target size, tries a stored copy of exactly that size and
 * otherwise falls back to decodeFile(). Both paths take the size from targetSize(), so a copy and
 * a fresh scaling have the same dimensions.
 */
#include "zafi_components/src/common_widgets/asset_image_provider.h"

#include <QFile>
#include <QImageReader>
#include <memory>

#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {
// A reader of the PNG at `path` that never asks the image plugins to guess its format.
std::unique_ptr<QImageReader> pngReader(const QString& path)
{
    auto reader = std::make_unique<QImageReader>(path, "png");
    reader->setAutoDetectImageFormat(false);
    return reader;
}

QSize targetSize(const QSize& original, const QSize& requested)
{
    // A negative side, as in a default QSize, counts as zero, which means unbounded.
    const int w = std::max(0, requested.width()), h = std::max(0, requested.height());
    if ((w == 0 && h == 0) || original.isEmpty())
        return original;
    // A 400x360 picture asked for at 200x0 is fitted into 200 by INT_MAX and becomes 200x180.
    const QSize bound(w > 0 ? w : INT_MAX, h > 0 ? h : INT_MAX);
    QSize target = original.scaled(bound, Qt::KeepAspectRatio);
    // A 100x50 picture asked for at 200x0 would grow to 200x100, so it stays 100x50.
    if (target.width() > original.width() || target.height() > original.height())
        target = original;
    // Rounding can lose a side: 1000x2 at width 200 gives height 0, raised here to 1.
    return target.expandedTo(QSize(1, 1));
}

// The pre-scaled copy at `path`, as the scaling gave it; null when there is none of that size.
QImage readScaledCopy(const QString& path, const QSize& size)
{
    if (!QFile::exists(path))
        return {};
    QImage image = pngReader(path)->read();
    // A copy that fails to decode is a null image of size 0x0, so it is rejected here too.
    if (image.size() != size) {
        qCDebug(lcComponents) << "the pre-scaled copy" << path << "is not" << size << "; scaling the picture instead";
        return {};
    }
    return image;
}
} // namespace

QImage AssetImageProvider::decodeFile(const QString& path, const QSize& requestedSize)
{
    const std::unique_ptr<QImageReader> reader = pngReader(path);
    const QSize original = reader->size();
    const QSize target = targetSize(original, requestedSize);
    if (target != original)
        reader->setScaledSize(target);
    QImage image = reader->read();
    if (image.isNull())
        qCWarning(lcComponents) << "cannot read the picture" << path << ":" << reader->errorString();
    return image;
}

QImage AssetImageProvider::decode(const QString& assetPath, const QSize& requestedSize)
{
    if (!assetPath.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        qCWarning(lcComponents) << "the asset image provider reads PNG files only, not" << assetPath;
        return {};
    }
    const QString path = QStringLiteral(":/Zafi/") + assetPath;
    const QSize original = pngReader(path)->size();
    // An unreadable file has an invalid size, which targetSize() returns unchanged; no copy is
    // looked for and decodeFile() logs the failure.
    if (const QSize target = targetSize(original, requestedSize); target != original) {
        if (QImage copy = readScaledCopy(QStringLiteral(":/Zafi/") + scaledCopyPath(assetPath, target), target); !copy.isNull())
            return copy;
    }
    return decodeFile(path, requestedSize);
}

QString AssetImageProvider::scaledCopyPath(const QString& assetPath, const QSize& size)
{
    // Cuts four characters unchecked, so the path must already end in ".png", in either case, as
    // decode() ensures.
    const QString base = assetPath.left(assetPath.size() - 4); // without ".png"
    return QStringLiteral("%1@%2x%3.png").arg(base).arg(size.width()).arg(size.height());
}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = decode(id, requestedSize);
    if (size)
        *size = image.size();
    return image;
}

} // namespace zafi
