#pragma once
// Shows the frames that reach its sink, scaled to fit its box with their aspect ratio kept.
// Each frame becomes the texture of one image node, which the renderer draws scaled into the
// window: no painted buffer of the item's own to clear, paint and blend again, on every scene
// graph backend (the software one of offscreen windows included). With a radius, the picture's
// corners are rounded, painted on the CPU at the size shown.
//
//   VideoFrameItem { id: frames; radius: 20 }   // a video view model takes `frames` as its videoOutput
#include "zafi_platform/src/media/video_sink.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace zafi {

class VideoFrameItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A VideoSink.
    Q_PROPERTY(QObject* videoSink READ videoSink CONSTANT)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit VideoFrameItem(QQuickItem* parent = nullptr);
    VideoSink* videoSink() const { return _sink; }
    qreal radius() const { return _radius; }
    void setRadius(qreal radius);

signals:
    void radiusChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Where the picture lies in the item.
    [[nodiscard]] QRectF pictureRect() const;
    void frameChanged();
    // Tells the sink the largest the item shows a frame.
    void updateDisplaySize();

    VideoSink* _sink;
    qreal _radius = 0;
    bool _textureDirty = true; // the node's texture is not the sink's frame (as shown) yet
    bool _shown = false; // a frame has been shown
};

} // namespace zafi
