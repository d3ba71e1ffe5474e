#pragma once
// A plain rounded shape in `color` (white) for loading placeholders; inside a ZafiSheen
// (sheen_item.h) the sheen paints it with its band instead.
#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>

#include <algorithm>

namespace zafi {

class SheenItem;

class PlaceholderBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit PlaceholderBox(QQuickItem* parent = nullptr);
    double radius() const { return _radius; }
    void setRadius(double r);
    QColor color() const { return _color; }
    void setColor(const QColor& c);
    void paint(QPainter* painter) override;
    // The corner radius a box of `rect` is drawn with: `radius`, at most half its shorter side.
    [[nodiscard]] static double clampedRadius(double radius, const QRectF& rect)
    {
        return std::min(radius, std::min(rect.width(), rect.height()) / 2);
    }

    // The sheen that paints this box, if any.
    [[nodiscard]] SheenItem* sheen() const;

signals:
    void changed();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changedShape();
    void watchAncestors(SheenItem* owner);

    QList<QMetaObject::Connection> _watching; // moves of the items between this box and its sheen
    double _radius = 0;
    QColor _color = Qt::white;
};

} // namespace zafi
