#pragma once
// Pictures with rounded corners, painted on the CPU so that every scene graph backend (the
// software one of offscreen windows included) shows the same corners.
#include <QImage>
#include <QRectF>

class QPainter;

namespace zafi {

// Paints `picture` stretched onto `target`, showing only what lies inside `clip` with its
// corners rounded by `radius` (antialiased). A radius of 0 paints the plain clipped rectangle.
void paintRoundedPicture(QPainter& painter, const QImage& picture, const QRectF& target, const QRectF& clip, qreal radius);

// `picture` scaled to cover a box of `size` (its aspect ratio kept, the overflow cut away
// evenly), with its corners rounded by `radius`: a premultiplied image of exactly `size`,
// transparent outside the corners.
[[nodiscard]] QImage roundedCover(const QImage& picture, const QSize& size, qreal radius);

} // namespace zafi
