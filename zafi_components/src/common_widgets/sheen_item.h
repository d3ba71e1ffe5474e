#pragma once
// Loading placeholders with an animated sheen.
//
//   ZafiSheen {                       // the sweeping band over everything below it
//       baseColor: "#E0E0E0"; highlightColor: "#F5F5F5"
//       PlaceholderBox { width: 150; height: 36 }
//       PlaceholderBox { y: 44; width: 250; height: 16; radius: 10 }
//   }
//
// A PlaceholderBox is a plain rounded shape in `color` (white). Inside a ZafiSheen it draws
// nothing itself: the sheen draws all its boxes (those below it, not those of an inner sheen), so
// that one band sweeps across all boxes together. The boxes are drawn once in the base colour and
// the band is an image the scene graph moves over them (sheen_node.h): a frame renders only where
// the band was and is, and paints nothing but the few rounded corners the band crosses. A layout
// that moves a box shows at the next frame. A sheen that is not running, not visible or not in a
// window keeps no animation going.
#include "zafi_components/src/common_widgets/sheen_node.h"

#include <QColor>
#include <QQuickItem>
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

    // A box below changed its shape or place: the next frame shows it.
    void boxesChanged();

signals:
    void changed();
    void phaseChanged();
    void animatingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    // The boxes as they are now, in this item's coordinates.
    [[nodiscard]] SheenLayout layout() const;
    void updateAnimation();

    QColor _base = QColor::fromRgba(0xFFE0E0E0);
    QColor _highlight = QColor::fromRgba(0xFFF5F5F5);
    int _period = 1500;
    bool _running = true;
    double _phase = 0;
    SheenLayout _layout; // the boxes as last looked at
    bool _layoutStale = true; // something told of a change since
    int _framesSinceLook = 0;
    QVariantAnimation _animation;
};

} // namespace zafi
