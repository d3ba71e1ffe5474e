#include "zafi_components/src/common_widgets/media/video_frame_item.h"

#include <QPainter>
#include <QVideoSink>

namespace zafi {

VideoFrameItem::VideoFrameItem(QQuickItem* parent) : QQuickPaintedItem(parent), _sink(new QVideoSink(this))
{
    connect(_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        _frame = frame;
        update();
    });
}

void VideoFrameItem::paint(QPainter* painter)
{
    if (!_frame.isValid())
        return;
    QVideoFrame::PaintOptions options;
    options.aspectRatioMode = Qt::KeepAspectRatio;
    options.backgroundColor = Qt::transparent;
    _frame.paint(painter, boundingRect(), options);
}

} // namespace zafi
