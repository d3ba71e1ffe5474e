#pragma once
// Decoded video frames as pictures at the size they are shown. Converting a YUV frame whole
// (QVideoFrame::toImage) and then scaling the picture down costs most of the CPU that playing a
// video takes; libswscale converts and scales in one pass, on the pixels that are shown only.
//
//   FrameScaler scaler;
//   const QImage picture = scaler.picture(frame, QSize(211, 375)); // at most 211x375, aspect kept
#include <QImage>
#include <QSize>

class QVideoFrame;
struct SwsContext;

namespace zafi {

class FrameScaler {
public:
    FrameScaler() = default;
    ~FrameScaler();
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // `frame` scaled down to fit `size` (aspect kept, opaque RGB32) when it is larger; as
    // decoded when it is not, or `size` is empty. A null image for an invalid frame.
    [[nodiscard]] QImage picture(const QVideoFrame& frame, QSize size);

private:
    SwsContext* _context = nullptr; // kept while the frames' format stays the same
};

} // namespace zafi
