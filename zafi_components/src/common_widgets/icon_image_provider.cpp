/*
 * Draws an SVG from the module's resources into a transparent image and can recolour it.
 * requestImage() splits the id into path and colour and passes both to render().
 */
#include "zafi_components/src/common_widgets/icon_image_provider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace zafi {

QImage IconImageProvider::render(const QString& assetPath, const QSize& size, const QColor& tint)
{
    QSvgRenderer svg(QStringLiteral(":/Zafi/") + assetPath);
    if (!svg.isValid())
        return {};
    QSize target = size;
    // A missing side follows the icon's own proportions: a 24x12 icon asked for at width 48 is
    // fitted into 48 by INT_MAX and becomes 48x24.
    if (target.width() <= 0 && target.height() <= 0)
        target = svg.defaultSize();
    else if (target.width() <= 0 || target.height() <= 0)
        target = svg.defaultSize().scaled(target.width() <= 0 ? QSize(INT_MAX, target.height()) : QSize(target.width(), INT_MAX),
                                          Qt::KeepAspectRatio);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    if (tint.isValid()) {
        // SourceIn keeps the alpha already drawn and replaces only the colour, so smooth edges
        // stay smooth.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    return image;
}

QImage IconImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? id : id.left(q);
    QColor tint;
    if (q >= 0) {
        const QUrlQuery query(id.mid(q + 1));
        const QString color = query.queryItemValue(QStringLiteral("color"));
        // The id normally carries the colour without '#', which would start a URL fragment.
        if (!color.isEmpty())
            tint = QColor(color.startsWith(QLatin1Char('#')) ? color : QLatin1Char('#') + color);
    }
    QImage image = render(path, requestedSize, tint);
    if (size)
        *size = image.size();
    return image;
}

} // namespace zafi
