#include "zafi_components/src/common_widgets/media/video_frame_item.h"

#include "zafi_components/src/common_widgets/media/rounded_picture.h"

#include "zafi_components/src/components_logging.h"

#include <QPainter>

namespace zafi {

VideoFrameItem::VideoFrameItem(QQuickItem* parent) : QQuickPaintedItem(parent), _sink(new VideoSink(this))
{
    connect(_sink, &VideoSink::frameChanged, this, [this] { update(); });
}

void VideoFrameItem::setRadius(qreal radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    emit radiusChanged();
    update();
}

void VideoFrameItem::paint(QPainter* painter)
{
    const QImage& frame = _sink->frame();
    if (frame.isNull())
        return;
    if (!_painted) {
        _painted = true;
        qCDebug(lcComponents) << "video view: first frame painted," << frame.size();
    }
    const QRectF box = boundingRect();
    QSizeF size = QSizeF(frame.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    if (_radius > 0)
        paintRoundedPicture(*painter, frame, target, target, _radius);
    else
        painter->drawImage(target, frame);
}

} // namespace zafi
