/*
 * Keeps the latest picture and the display size: a repeated size is silent, every frame is counted
 * and announced.
 */
#include "zafi_platform/src/media/video_sink.h"

namespace zafi {

VideoSink::~VideoSink() = default;

void VideoSink::setDisplaySize(QSize pixels)
{
    if (pixels == _displaySize)
        return;
    _displaySize = pixels;
    emit displaySizeChanged();
}

void VideoSink::setFrame(const QImage& frame)
{
    _frame = frame;
    ++_received;
    emit frameChanged();
}

} // namespace zafi
