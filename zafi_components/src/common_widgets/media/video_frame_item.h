#pragma once
// Shows the frames that reach its sink, scaled to fit its box with their aspect ratio kept.
// It paints with QPainter, so video appears on every scene graph backend, the software one of
// offscreen windows included. With a radius, the picture's corners are rounded.
//
//   VideoFrameItem { id: frames; radius: 20 }   // a video view model takes `frames` as its videoOutput
#include "zafi_platform/src/media/video_sink.h"

#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace zafi {

class VideoFrameItem : public QQuickPaintedItem {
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
    void paint(QPainter* painter) override;

signals:
    void radiusChanged();

private:
    VideoSink* _sink;
    qreal _radius = 0;
    bool _painted = false; // a frame has been painted
};

} // namespace zafi
