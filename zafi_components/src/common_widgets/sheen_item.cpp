#include "zafi_components/src/common_widgets/sheen_item.h"

#include "zafi_components/src/common_widgets/placeholder_box.h"

#include <QPainter>

#include <cmath>

namespace zafi {

namespace {

// Rows per fill: the raster engine splits a fill of more than about 96 spans across its thread
// pool, which then wakes for every frame of the sweep.
constexpr int kStripRows = 16;

template <typename F>
void forEachBox(QQuickItem* item, F&& f)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (auto* box = qobject_cast<PlaceholderBox*>(child))
            f(box);
        if (!qobject_cast<SheenItem*>(child)) // an inner sheen paints its own boxes
            forEachBox(child, f);
    }
}

} // namespace

SheenItem::SheenItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    _animation.setLoopCount(-1);
    _animation.setDuration(_period);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPhase(v.toDouble()); });
    connect(&_animation, &QAbstractAnimation::stateChanged, this, &SheenItem::animatingChanged);
}

void SheenItem::setBaseColor(const QColor& c)
{
    if (_base == c)
        return;
    _base = c;
    emit changed();
    update();
}

void SheenItem::setHighlightColor(const QColor& c)
{
    if (_highlight == c)
        return;
    _highlight = c;
    emit changed();
    update();
}

void SheenItem::setPeriod(int ms)
{
    ms = std::max(1, ms);
    if (_period == ms)
        return;
    _period = ms;
    _animation.setDuration(ms);
    emit changed();
}

void SheenItem::setRunning(bool running)
{
    if (_running == running)
        return;
    _running = running;
    emit changed();
    updateAnimation();
}

void SheenItem::setPhase(double phase)
{
    if (qFuzzyCompare(_phase, phase))
        return;
    const QRectF before = bandRect(_phase);
    _phase = phase;
    emit phaseChanged();
    // Layouts may have moved a box without telling it (an ancestor moved): then all of it.
    if (shapes() != _painted)
        update();
    else
        update(before.united(bandRect(_phase)).toAlignedRect());
}

void SheenItem::boxesChanged()
{
    update();
}

void SheenItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    updateAnimation();
}

void SheenItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateAnimation();
}

void SheenItem::updateAnimation()
{
    const bool run = _running && isComponentComplete() && isVisible() && window();
    if (run && _animation.state() != QAbstractAnimation::Running)
        _animation.start();
    else if (!run && _animation.state() == QAbstractAnimation::Running)
        _animation.pause();
}

QList<SheenItem::Shape> SheenItem::shapes() const
{
    QList<Shape> all;
    forEachBox(const_cast<SheenItem*>(this), [&](PlaceholderBox* box) {
        // On whole pixels, where the scene graph would place a box drawn in its own texture.
        QRectF r = box->mapRectToItem(this, box->boundingRect());
        r.moveTopLeft(QPointF(qRound(r.x()), qRound(r.y())));
        all.append({r, PlaceholderBox::clampedRadius(box->radius(), r)});
    });
    return all;
}

QLinearGradient SheenItem::gradient() const
{
    // A band leaning from the top left towards the middle of the right edge that slides from one
    // width before the item to one width past it.
    const double w = std::max(1.0, width());
    const double dx = -w + 2 * w * _phase;
    QLinearGradient g(QPointF(dx, 0), QPointF(dx + w, height() / 2));
    g.setColorAt(0.0, _base);
    g.setColorAt(0.35, _base);
    g.setColorAt(0.5, _highlight);
    g.setColorAt(0.65, _base);
    g.setColorAt(1.0, _base);
    return g;
}

QRectF SheenItem::bandRect(double phase) const
{
    // Points of one gradient position t lie on the line (x - dx) * w + y * h / 2 = t * |d|^2,
    // d = (w, h / 2); between t = 0.35 and 0.65 over the item's height, and two pixels of slack.
    const double w = std::max(1.0, width()), h = height();
    const double dx = -w + 2 * w * phase;
    const double d2 = w * w + h * h / 4;
    const double left = dx + (0.35 * d2 - h * h / 2) / w;
    const double right = dx + 0.65 * d2 / w;
    return QRectF(QPointF(left - 2, 0), QPointF(right + 2, h)).intersected(boundingRect());
}

void SheenItem::paint(QPainter* painter)
{
    _painted = shapes();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient());
    const QRect dirty = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : boundingRect().toAlignedRect();
    for (const Shape& s : std::as_const(_painted)) {
        const QRect area = s.rect.toAlignedRect().intersected(dirty);
        for (int top = area.top(); top <= area.bottom(); top += kStripRows) {
            painter->save();
            painter->setClipRect(QRect(area.left(), top, area.width(), std::min(kStripRows, area.bottom() + 1 - top)),
                                 Qt::IntersectClip);
            painter->drawRoundedRect(s.rect, s.radius, s.radius);
            painter->restore();
        }
    }
}

} // namespace zafi
