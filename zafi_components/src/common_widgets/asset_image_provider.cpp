/*
 * Decodes PNG resources to the size asked for. requestImage() relies on decode(), which learns the
 * picture's size from the reader, has targetSize() fit it to the request and scales during the
 * read.
 */
#include "zafi_components/src/common_widgets/asset_image_provider.h"

#include <QImageReader>

#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {
QSize targetSize(const QSize& original, const QSize& requested)
{
    const int w = std::max(0, requested.width()), h = std::max(0, requested.height());
    if ((w == 0 && h == 0) || original.isEmpty())
        return original;
    // A side of zero becomes unbounded: a 400x200 picture asked for at 200x0 is fitted into 200 by
    // INT_MAX and gives 200x100.
    const QSize bound(w > 0 ? w : INT_MAX, h > 0 ? h : INT_MAX);
    QSize target = original.scaled(bound, Qt::KeepAspectRatio);
    if (target.width() > original.width() || target.height() > original.height())
        target = original;
    // Integer scaling can round a thin side to nothing: 1000x2 at width 100 gives a height of 0,
    // raised here to 1.
    return target.expandedTo(QSize(1, 1));
}
} // namespace

QImage AssetImageProvider::decode(const QString& assetPath, const QSize& requestedSize)
{
    if (!assetPath.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        qCWarning(lcComponents) << "the asset image provider reads PNG files only, not" << assetPath;
        return {};
    }
    QImageReader reader(QStringLiteral(":/Zafi/") + assetPath, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    const QSize target = targetSize(original, requestedSize);
    if (target != original)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcComponents) << "cannot read the asset" << assetPath << ":" << reader.errorString();
    return image;
}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = decode(id, requestedSize);
    if (size)
        *size = image.size();
    return image;
}

} // namespace zafi
