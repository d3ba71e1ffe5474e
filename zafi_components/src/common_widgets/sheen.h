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
// A PlaceholderBox is a plain rounded shape in `color` (white). Inside a ZafiSheen it is painted
// instead with the sheen's gradient, laid out in the sheen's coordinates, so that one band sweeps
// across all boxes together.
#include <QColor>
#include <QLinearGradient>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

namespace zafi {

class SheenItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZafiSheen)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY changed)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY changed)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY changed) // ms for one sweep
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY changed)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged) // 0..1 across one sweep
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

    // The band at the current phase, in this item's coordinates.
    QLinearGradient gradient() const;

signals:
    void changed();
    void phaseChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void repaintBoxes();
    void updateAnimation();

    QColor _base = QColor::fromRgba(0xFFE0E0E0);
    QColor _highlight = QColor::fromRgba(0xFFF5F5F5);
    int _period = 1500;
    bool _running = true;
    double _phase = 0;
    QVariantAnimation _animation;
};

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

signals:
    void changed();

private:
    double _radius = 0;
    QColor _color = Qt::white;
};

} // namespace zafi
