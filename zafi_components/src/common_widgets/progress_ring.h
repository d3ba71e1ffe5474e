#pragma once
// A circular progress ring drawn with QPainter, so that it looks the same on every scene-graph
// backend (the software one included). The empty part is a full circle in trackColor; the
// filled part runs clockwise from startAngle (degrees, 0 at three o'clock) over value / maximum
// of the circle, with flat ends. Values outside 0..maximum are drawn as an empty or a full ring.
//
//   ProgressRing { width: 180; height: 180; value: 72; strokeWidth: 36
//                  color: App.colors.zafiNavy; trackColor: Qt.rgba(0.09, 0.16, 0.34, 0.1) }
#include <QColor>
#include <QQuickPaintedItem>

namespace zafi {

class ProgressRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY appearanceChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY appearanceChanged)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY appearanceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY appearanceChanged)
    // The filled share of the circle, 0..1.
    Q_PROPERTY(double progress READ progress NOTIFY valueChanged)
public:
    explicit ProgressRing(QQuickItem* parent = nullptr);

    double value() const { return _value; }
    void setValue(double value);
    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    double strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(double width);
    double startAngle() const { return _startAngle; }
    void setStartAngle(double degrees);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    QColor trackColor() const { return _trackColor; }
    void setTrackColor(const QColor& color);
    double progress() const;

    void paint(QPainter* painter) override;

signals:
    void valueChanged();
    void appearanceChanged();

private:
    double _value = 0;
    double _maximum = 100;
    double _strokeWidth = 10;
    double _startAngle = 0;
    QColor _color = Qt::black;
    QColor _trackColor = QColor(0, 0, 0, 26);
};

} // namespace zafi
