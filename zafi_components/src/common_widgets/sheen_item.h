#pragma once
// Loading placeholders with an animated sheen, drawn with QPainter so that they look the same on
// every scene-graph backend.
//
//   ZafiSheen {                       // the sweeping band over everything below it
//       baseColor: "#E0E0E0"; highlightColor: "#F5F5F5"
//       PlaceholderBox { width: 150; height: 36 }
//       PlaceholderBox { y: 44; width: 250; height: 16; radius: 10 }
//   }
//
// A PlaceholderBox is a plain rounded shape in `color` (white). Inside a ZafiSheen it draws
// nothing itself: the sheen paints all its boxes (those below it, not those of an inner sheen)
// with its gradient, in one texture, so that one band sweeps across all boxes together. Outside
// the band the gradient is the base colour, so each frame repaints only the strip the band left
// and entered; the painting goes in strips of a few rows, which keeps the raster engine from
// handing each fill to its thread pool. A sheen that is not running, not visible or not in a
// window keeps no animation going.
#include <QColor>
#include <QLinearGradient>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantAnimation>

namespace zafi {

class SheenItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZafiSheen)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY changed)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY changed)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY changed) // ms for one sweep
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY changed)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged) // 0..1 across one sweep
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged) // the sweep is moving
public:
    explicit SheenItem(QQuickItem* parent = nullptr);
    QColor baseColor() const { return _base; }
    void setBaseColor(const QColor& c);
    QColor highlightColor() const { return _highlight; }
    void setHighlightColor(const QColor& c);
    int period() const { return _period; }
    void setPeriod(int ms);
    bool running() const { return _running; }
    void setRunning(bool running);
    double phase() const { return _phase; }
    void setPhase(double phase);
    bool animating() const { return _animation.state() == QAbstractAnimation::Running; }

    // The band at the current phase, in this item's coordinates.
    QLinearGradient gradient() const;
    // A box below changed its shape or place: everything is painted again.
    void boxesChanged();

    void paint(QPainter* painter) override;

signals:
    void changed();
    void phaseChanged();
    void animatingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    struct Shape {
        QRectF rect;
        double radius;
        bool operator==(const Shape&) const = default;
    };
    [[nodiscard]] QList<Shape> shapes() const;
    // Where the gradient differs from the base colour at this phase.
    [[nodiscard]] QRectF bandRect(double phase) const;
    void updateAnimation();

    QColor _base = QColor::fromRgba(0xFFE0E0E0);
    QColor _highlight = QColor::fromRgba(0xFFF5F5F5);
    int _period = 1500;
    bool _running = true;
    double _phase = 0;
    QList<Shape> _painted; // the boxes as last painted
    QVariantAnimation _animation;
};

} // namespace zafi
