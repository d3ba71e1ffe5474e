#pragma once
// Shows the frames that reach its sink, scaled to fit its box with their aspect ratio kept.
// It paints with QPainter, so video appears on every scene graph backend, the software one of
// offscreen windows included.
//
//   VideoFrameItem { id: frames }          // a video view model takes `frames` as its videoOutput
#include "zafi_platform/src/media/video_sink.h"

#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace zafi {

class VideoFrameItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A VideoSink.
    Q_PROPERTY(QObject* videoSink READ videoSink CONSTANT)
public:
    explicit VideoFrameItem(QQuickItem* parent = nullptr);
    VideoSink* videoSink() const { return _sink; }
    void paint(QPainter* painter) override;

private:
    VideoSink* _sink;
};

} // namespace zafi
