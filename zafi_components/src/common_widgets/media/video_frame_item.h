#pragma once
// Shows the frames that reach its sink, scaled to fit its box with their aspect ratio kept.
// It paints with QPainter, so video appears on every scene graph backend, the software one of
// offscreen windows included (Qt's VideoOutput draws nothing there).
//
//   VideoFrameItem { id: frames }          // a video view model takes `frames` as its videoOutput
#include <QQuickPaintedItem>
#include <QVideoFrame>
#include <QVideoSink>

namespace zafi {

class VideoFrameItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink* videoSink READ videoSink CONSTANT)
public:
    explicit VideoFrameItem(QQuickItem* parent = nullptr);
    QVideoSink* videoSink() const { return _sink; }
    void paint(QPainter* painter) override;

private:
    QVideoSink* _sink;
    QVideoFrame _frame;
};

} // namespace zafi
