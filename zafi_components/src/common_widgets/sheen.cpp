/*
 * Sweeps a highlight across a group of boxes by having each box repaint itself with its slice of
 * one shared gradient. The sheen holds the colours and the phase; its looping animation feeds the
 * phase, and a change of phase or colour asks the boxes below for an update. When a box then
 * paints, it climbs its parents to the nearest sheen, takes the gradient for the current phase and
 * shifts it into its own coordinates.
 */
#include "zafi_components/src/common_widgets/sheen.h"

#include <QPainter>

namespace zafi {

namespace {
// Walks the whole subtree, also below a box, so boxes may sit at any depth and inside one another.
void repaintBelow(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) {
        if (auto* box = qobject_cast<PlaceholderBox*>(child))
            box->update();
        if (!qobject_cast<SheenItem*>(child)) // an inner sheen paints its own boxes
            repaintBelow(child);
    }
}
} // namespace

SheenItem::SheenItem(QQuickItem* parent) : QQuickItem(parent)
{
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    _animation.setLoopCount(-1);
    _animation.setDuration(_period);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPhase(v.toDouble()); });
}

void SheenItem::setBaseColor(const QColor& c)
{
    if (_base == c)
        return;
    _base = c;
    emit changed();
    repaintBoxes();
}

void SheenItem::setHighlightColor(const QColor& c)
{
    if (_highlight == c)
        return;
    _highlight = c;
    emit changed();
    repaintBoxes();
}

void SheenItem::setPeriod(int ms)
{
    // Clamped before the comparison, so setting 0 twice stores 1 and signals at most once.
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
    _phase = phase;
    emit phaseChanged();
    repaintBoxes();
}

void SheenItem::componentComplete()
{
    // The base call comes first: it makes isComponentComplete() true, which updateAnimation()
    // tests.
    QQuickItem::componentComplete();
    updateAnimation();
}

void SheenItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateAnimation();
}

void SheenItem::updateAnimation()
{
    const bool run = _running && isComponentComplete() && isVisible() && window();
    // Starting a paused animation resumes it, so a sheen that was hidden carries on from the phase
    // where it stopped.
    if (run && _animation.state() != QAbstractAnimation::Running)
        _animation.start();
    else if (!run && _animation.state() == QAbstractAnimation::Running)
        _animation.pause();
}

void SheenItem::repaintBoxes()
{
    repaintBelow(this);
}

QLinearGradient SheenItem::gradient() const
{
    // A band leaning from the top left towards the middle of the right edge that slides from one
    // width before the item to one width past it.
    const double w = std::max(1.0, width());
    // With a width of 200, dx is -200 at phase 0, 0 at 0.5 and 200 at 1.
    const double dx = -w + 2 * w * _phase;
    QLinearGradient g(QPointF(dx, 0), QPointF(dx + w, height() / 2));
    g.setColorAt(0.0, _base);
    g.setColorAt(0.35, _base);
    g.setColorAt(0.5, _highlight);
    g.setColorAt(0.65, _base);
    g.setColorAt(1.0, _base);
    return g;
}

PlaceholderBox::PlaceholderBox(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PlaceholderBox::setRadius(double r)
{
    if (qFuzzyCompare(_radius, r))
        return;
    _radius = r;
    emit changed();
    update();
}

void PlaceholderBox::setColor(const QColor& c)
{
    if (_color == c)
        return;
    _color = c;
    emit changed();
    update();
}

void PlaceholderBox::paint(QPainter* painter)
{
    const SheenItem* sheen = nullptr;
    // Stops at the nearest sheen, matching repaintBelow(), which leaves the boxes of an inner
    // sheen to that one.
    for (QQuickItem* p = parentItem(); p && !sheen; p = p->parentItem())
        sheen = qobject_cast<SheenItem*>(p);
    QBrush brush(_color);
    if (sheen) {
        QLinearGradient g = sheen->gradient();
        // For a box at (50, 44) in the sheen, a gradient start of (-200, 0) becomes (-250, -44) in
        // the box.
        const QPointF origin = mapToItem(sheen, QPointF(0, 0));
        g.setStart(g.start() - origin);
        g.setFinalStop(g.finalStop() - origin);
        brush = QBrush(g);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    const QRectF r = boundingRect();
    // At most half the shorter side: a 250 x 16 box with radius 10 is drawn with 8.
    const double radius = std::min(_radius, std::min(r.width(), r.height()) / 2);
    painter->drawRoundedRect(r, radius, radius);
}

} // namespace zafi
