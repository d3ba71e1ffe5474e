/*
 * Makes a QImage of a video frame, shrunk to fit a box and never enlarged. Four YUV layouts are
 * mapped and handed to libswscale; other layouts, and frames that cannot be mapped or get no
 * context, are converted whole by Qt and then scaled. The libswscale context is the only state
 * kept between calls, and the destructor frees it.
 */
#include "zafi_media_qt/src/frame_scaler.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

extern "C" {
#include <libswscale/swscale.h>
}

namespace zafi {

namespace {

// The libswscale format of frames it reads from the planes as they are; NONE for the others.
AVPixelFormat swsFormat(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P: return AV_PIX_FMT_YUV420P;
    case QVideoFrameFormat::Format_YUV422P: return AV_PIX_FMT_YUV422P;
    case QVideoFrameFormat::Format_NV12: return AV_PIX_FMT_NV12;
    case QVideoFrameFormat::Format_NV21: return AV_PIX_FMT_NV21;
    default: return AV_PIX_FMT_NONE;
    }
}

} // namespace

FrameScaler::~FrameScaler()
{
    sws_freeContext(_context);
}

QImage FrameScaler::picture(const QVideoFrame& frame, QSize size)
{
    if (!frame.isValid())
        return {};
    const QSize source = frame.size();
    // Both sides must fit to skip scaling: a 200x400 frame in a 211x375 box is too tall and
    // becomes 187x375.
    if (size.isEmpty() || (source.width() <= size.width() && source.height() <= size.height()))
        return frame.toImage();
    // Integer rounding can bring a side to 0, which expandedTo lifts to 1: 4000x2 in 100x100 gives
    // 100x1.
    const QSize target = source.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const AVPixelFormat format = swsFormat(frame.pixelFormat());
    if (format == AV_PIX_FMT_NONE)
        return frame.toImage().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVideoFrame mapped = frame;
    if (!mapped.map(QVideoFrame::ReadOnly))
        return frame.toImage().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // BGRA bytes are QImage's RGB32 on a little-endian machine; libswscale sets alpha to 255.
    constexpr AVPixelFormat kOut = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    // Gives back the same context while sizes, formats and flags match; otherwise it frees the old
    // one, so the result must replace _context even when null.
    _context = sws_getCachedContext(_context, source.width(), source.height(), format, target.width(), target.height(), kOut,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    QImage out;
    if (_context) {
        const QVideoFrameFormat described = frame.surfaceFormat();
        const int* matrix =
            sws_getCoefficients(described.colorSpace() == QVideoFrameFormat::ColorSpace_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601);
        const int fullRange = described.colorRange() == QVideoFrameFormat::ColorRange_Full ? 1 : 0;
        // The context is not matched on colours, so they are set for each frame. Brightness 0 with
        // contrast and saturation 1 << 16 (1.0 in 16.16 fixed point) changes nothing.
        sws_setColorspaceDetails(_context, matrix, fullRange, matrix, 1, 0, 1 << 16, 1 << 16);
        out = QImage(target, QImage::Format_RGB32);
        const uint8_t* planes[4] = {};
        int strides[4] = {};
        for (int i = 0; i < mapped.planeCount() && i < 4; ++i) {
            planes[i] = mapped.bits(i);
            strides[i] = mapped.bytesPerLine(i);
        }
        uint8_t* destination[4] = {out.bits(), nullptr, nullptr, nullptr};
        const int destinationStrides[4] = {int(out.bytesPerLine()), 0, 0, 0};
        sws_scale(_context, planes, strides, 0, source.height(), destination, destinationStrides);
    }
    mapped.unmap();
    if (out.isNull())
        return frame.toImage().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

} // namespace zafi
