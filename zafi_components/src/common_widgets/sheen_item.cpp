#include "zafi_components/src/common_widgets/sheen_item.h"

#include "zafi_components/src/common_widgets/placeholder_box.h"

#include <QQuickWindow>

#include <cmath>

namespace zafi {

namespace {

// Calls f(box, clip) for each visible box below `item` (not those of an inner sheen); clip is what
// clipping items in between leave visible, in `sheen`'s coordinates.
template <typename F>
void forEachBox(const QQuickItem* sheen, QQuickItem* item, const QRectF& clip, F&& f)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (auto* box = qobject_cast<PlaceholderBox*>(child))
            f(box, clip);
        if (qobject_cast<SheenItem*>(child)) // an inner sheen draws its own boxes
            continue;
        forEachBox(sheen, child, child->clip() ? clip.intersected(child->mapRectToItem(sheen, child->boundingRect())) : clip, f);
    }
}

constexpr int kFramesBetweenLooks = 15;

// The band moves in steps of this many ms of its sweep: on every other frame of a 60 Hz screen.
// A frame moves it about 9 px; a step of twice that over a soft band some 190 px wide, 21 levels
// from base to highlight, changes a pixel by 4 levels at most, which looks the same as moving
// it every frame, and renders half the frames.
constexpr int kStepMs = 33;

} // namespace

SheenItem::SheenItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    _animation.setLoopCount(-1);
    _animation.setDuration(_period);
    connect(&_animation, &QVariantAnimation::valueChanged, this,
            [this] { setPhase(double(_animation.currentLoopTime() / kStepMs * kStepMs) / _period); });
    connect(&_animation, &QAbstractAnimation::stateChanged, this, &SheenItem::animatingChanged);
}

void SheenItem::setBaseColor(const QColor& c)
{
    if (_base == c)
        return;
    _base = c;
    emit changed();
    boxesChanged();
}

void SheenItem::setHighlightColor(const QColor& c)
{
    if (_highlight == c)
        return;
    _highlight = c;
    emit changed();
    boxesChanged();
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
    _phase = phase;
    emit phaseChanged();
    update();
}

void SheenItem::boxesChanged()
{
    _layoutStale = true;
    update();
}

void SheenItem::componentComplete()
{
    QQuickItem::componentComplete();
    updateAnimation();
}

void SheenItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateAnimation();
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        boxesChanged();
}

void SheenItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    boxesChanged();
}

void SheenItem::updateAnimation()
{
    const bool run = _running && isComponentComplete() && isVisible() && window();
    if (run && _animation.state() != QAbstractAnimation::Running)
        _animation.start();
    else if (!run && _animation.state() == QAbstractAnimation::Running)
        _animation.pause();
}

SheenLayout SheenItem::layout() const
{
    SheenLayout layout;
    layout.size = size();
    layout.base = _base;
    layout.highlight = _highlight;
    layout.devicePixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1;
    auto* self = const_cast<SheenItem*>(this);
    forEachBox(this, self, boundingRect(), [&](PlaceholderBox* box, const QRectF& clip) {
        // On whole pixels, where the scene graph would place a box drawn in its own texture.
        const QRectF r = box->mapRectToItem(this, box->boundingRect());
        const QRect snapped(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
        layout.boxes.append({snapped, PlaceholderBox::clampedRadius(box->radius(), snapped), clip.toRect().intersected(snapped)});
    });
    return layout;
}

QSGNode* SheenItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<SheenNode*>(old);
    if (!node)
        node = new SheenNode;
    // Boxes tell of their own changes and of moves of the items between them and this sheen;
    // every few frames they are looked at anyway, for what nothing tells (a clipping item
    // resized, a transform).
    if (_layoutStale || ++_framesSinceLook >= kFramesBetweenLooks) {
        _layout = layout();
        _layoutStale = false;
        _framesSinceLook = 0;
    }
    node->update(window(), _layout, _phase);
    return node;
}

} // namespace zafi
