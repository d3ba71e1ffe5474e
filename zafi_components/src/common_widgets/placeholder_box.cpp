#include "zafi_components/src/common_widgets/placeholder_box.h"

#include "zafi_components/src/common_widgets/sheen_item.h"

#include <QPainter>

namespace zafi {

PlaceholderBox::PlaceholderBox(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

SheenItem* PlaceholderBox::sheen() const
{
    for (QQuickItem* p = parentItem(); p; p = p->parentItem()) {
        if (auto* s = qobject_cast<SheenItem*>(p))
            return s;
    }
    return nullptr;
}

void PlaceholderBox::setRadius(double r)
{
    if (qFuzzyCompare(_radius, r))
        return;
    _radius = r;
    emit changed();
    changedShape();
}

void PlaceholderBox::setColor(const QColor& c)
{
    if (_color == c)
        return;
    _color = c;
    emit changed();
    update();
}

void PlaceholderBox::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    watchAncestors(sheen());
    changedShape();
}

void PlaceholderBox::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        watchAncestors(sheen());
    if (change == ItemParentHasChanged || change == ItemVisibleHasChanged || change == ItemSceneChange)
        changedShape();
}

void PlaceholderBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    changedShape();
}

void PlaceholderBox::watchAncestors(SheenItem* owner)
{
    for (const QMetaObject::Connection& c : std::as_const(_watching))
        disconnect(c);
    _watching.clear();
    if (!owner)
        return;
    // A layout that moves an item in between moves this box without telling it. The sheen is
    // looked up on each call: one being destroyed is no longer a sheen by then.
    const auto tell = [this] {
        if (SheenItem* s = sheen())
            s->boxesChanged();
    };
    for (QQuickItem* p = parentItem(); p && p != owner; p = p->parentItem()) {
        _watching.append(connect(p, &QQuickItem::xChanged, this, tell));
        _watching.append(connect(p, &QQuickItem::yChanged, this, tell));
        _watching.append(connect(p, &QQuickItem::visibleChanged, this, tell));
    }
}

void PlaceholderBox::changedShape()
{
    SheenItem* owner = sheen();
    // Under a sheen the box is only a shape the sheen paints: no texture of its own.
    setFlag(ItemHasContents, owner == nullptr);
    if (owner)
        owner->boxesChanged();
    else
        update();
}

void PlaceholderBox::paint(QPainter* painter)
{
    if (sheen())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(_color);
    const QRectF r = boundingRect();
    const double radius = clampedRadius(_radius, r);
    painter->drawRoundedRect(r, radius, radius);
}

} // namespace zafi
