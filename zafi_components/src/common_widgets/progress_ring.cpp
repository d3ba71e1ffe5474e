/*
 * Each setter drops a value equal to the stored one, otherwise stores it and emits a signal; the
 * constructor ties both signals to update(), so no setter asks for a repaint itself. paint() then
 * works from the stored fields, laying the filled part over a full track circle. The value is kept
 * as given, and progress() limits the share to 0..1.
 */
#include "zafi_components/src/common_widgets/progress_ring.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace zafi {

ProgressRing::ProgressRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ProgressRing::valueChanged, this, [this] { update(); });
    connect(this, &ProgressRing::appearanceChanged, this, [this] { update(); });
}

void ProgressRing::setValue(double value)
{
    // NaN equals nothing, itself included, so the first test alone would let it through.
    if (value == _value || std::isnan(value))
        return;
    _value = value;
    emit valueChanged();
}

void ProgressRing::setMaximum(double maximum)
{
    // The negated comparison turns away NaN as well as zero and negatives, so progress() never
    // divides by zero.
    if (maximum == _maximum || !(maximum > 0))
        return;
    _maximum = maximum;
    emit appearanceChanged();
    // `progress` depends on the maximum too and notifies through valueChanged.
    emit valueChanged();
}

void ProgressRing::setStrokeWidth(double width)
{
    width = std::max(0.0, width);
    if (width == _strokeWidth)
        return;
    _strokeWidth = width;
    emit appearanceChanged();
}

void ProgressRing::setStartAngle(double degrees)
{
    if (degrees == _startAngle)
        return;
    _startAngle = degrees;
    emit appearanceChanged();
}

void ProgressRing::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    emit appearanceChanged();
}

void ProgressRing::setTrackColor(const QColor& color)
{
    if (color == _trackColor)
        return;
    _trackColor = color;
    emit appearanceChanged();
}

double ProgressRing::progress() const
{
    return std::clamp(_value / _maximum, 0.0, 1.0);
}

void ProgressRing::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    if (side <= 0 || _strokeWidth <= 0)
        return;
    // The stroke is centred on the circle, so the circle is inset by half its width.
    const double stroke = std::min(_strokeWidth, side / 2);
    // With side 180 and stroke 36 the circle is 144 wide and inset by 18, so the stroke's outer
    // edge meets the item's.
    const QRectF circle((width() - side) / 2 + stroke / 2, (height() - side) / 2 + stroke / 2, side - stroke, side - stroke);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);

    QPen pen(_trackColor, stroke, Qt::SolidLine, Qt::FlatCap);
    painter->setPen(pen);
    painter->drawEllipse(circle);

    const double share = progress();
    if (share <= 0)
        return;
    pen.setColor(_color);
    painter->setPen(pen);
    if (share >= 1) {
        painter->drawEllipse(circle);
        return;
    }
    // QPainter counts angles anticlockwise in sixteenths of a degree.
    const int start = int(std::lround(-_startAngle * 16));
    // Negative spans run clockwise: a share of 0.72 gives -4147.
    const int span = int(std::lround(-share * 360 * 16));
    painter->drawArc(circle, start, span);
}

} // namespace zafi
