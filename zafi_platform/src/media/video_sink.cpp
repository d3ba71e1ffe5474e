/*
 * Keeps the latest frame and a count, both updated before frameChanged() is emitted.
 */
#include "zafi_platform/src/media/video_sink.h"

namespace zafi {

VideoSink::~VideoSink() = default;

void VideoSink::setFrame(const QImage& frame)
{
    _frame = frame;
    ++_received;
    emit frameChanged();
}

} // namespace zafi
