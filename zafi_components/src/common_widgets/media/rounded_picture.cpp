/*
 * Paints a picture as a texture brush filling a rounded shape; roundedCover first works out the
 * centred, overflowing target for a box and then paints into a fresh image through
 * paintRoundedPicture.
 */
#include "zafi_components/src/common_widgets/media/rounded_picture.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zafi {

void paintRoundedPicture(QPainter& painter, const QImage& picture, const QRectF& target, const QRectF& clip, qreal radius)
{
    if (picture.isNull() || target.isEmpty() || clip.isEmpty())
        return;
    const QRectF shown = target.intersected(clip);
    if (shown.isEmpty())
        return;
    // The picture as a texture mapped onto target, filling the rounded clip: the edges of the
    // fill are antialiased, where a clip path would cut them hard.
    QBrush brush(picture);
    QTransform transform;
    // Points are scaled first and then moved: a 100x50 picture on a 200x100 target at (10, 20)
    // puts its pixel (50, 25) at (110, 70).
    transform.translate(target.x(), target.y());
    transform.scale(target.width() / picture.width(), target.height() / picture.height());
    brush.setTransform(transform);
    // At most half the shorter side: a 100x40 clip turns radius 30 into 20.
    const qreal r = std::clamp(radius, qreal(0), std::min(clip.width(), clip.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, r > 0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    QPainterPath rounded;
    rounded.addRoundedRect(clip, r, r);
    QPainterPath visible;
    // A texture brush repeats beyond its picture, so the fill must stop at the target's edge.
    visible.addRect(shown);
    painter.drawPath(rounded.intersected(visible));
    painter.restore();
}

QImage roundedCover(const QImage& picture, const QSize& size, qreal radius)
{
    if (picture.isNull() || size.isEmpty())
        return picture;
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QSizeF covering = QSizeF(picture.size()).scaled(QSizeF(size), Qt::KeepAspectRatioByExpanding);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    // A 400x200 picture covering 100x100 becomes 200x100 at x = -50, losing 50 on either side.
    const QRectF target(box.center() - QPointF(covering.width() / 2, covering.height() / 2), covering);
    QPainter painter(&out);
    paintRoundedPicture(painter, picture, target, box, radius);
    return out;
}

} // namespace zafi
