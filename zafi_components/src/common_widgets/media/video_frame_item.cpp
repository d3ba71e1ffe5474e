/*
 * Turns the sink's latest frame into a scene graph image node. A new frame or radius marks the
 * texture stale and requests an update; updatePaintNode then rebuilds the texture if needed and
 * places the node. Size and pixel ratio changes flow the other way, telling the sink how many
 * device pixels the item covers.
 */
#include "zafi_components/src/common_widgets/media/video_frame_item.h"

#include "zafi_components/src/common_widgets/media/rounded_picture.h"

#include "zafi_components/src/components_logging.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

namespace zafi {

VideoFrameItem::VideoFrameItem(QQuickItem* parent) : QQuickItem(parent), _sink(new VideoSink(this))
{
    setFlag(ItemHasContents);
    connect(_sink, &VideoSink::frameChanged, this, &VideoFrameItem::frameChanged);
}

void VideoFrameItem::frameChanged()
{
    _textureDirty = true;
    update();
}

void VideoFrameItem::setRadius(qreal radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    emit radiusChanged();
    // The corners are part of the texture, so a new radius needs a new texture even when the frame
    // is the same.
    frameChanged();
}

void VideoFrameItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Without a radius the existing texture is simply stretched to the new rectangle.
    if (_radius > 0 && newGeometry.size() != oldGeometry.size())
        _textureDirty = true; // the rounded picture is made at the size shown
    updateDisplaySize();
    update();
}

void VideoFrameItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The pixel ratio comes from the window, so it can change while the item's geometry stays the
    // same.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        updateDisplaySize();
}

void VideoFrameItem::updateDisplaySize()
{
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    _sink->setDisplaySize(pixels.isEmpty() ? QSize() : pixels);
}

QRectF VideoFrameItem::pictureRect() const
{
    const QImage& frame = _sink->frame();
    const QRectF box = boundingRect();
    const QSizeF size = QSizeF(frame.size()).scaled(box.size(), Qt::KeepAspectRatio);
    // Frames come scaled to whole pixels: one that misses the box's shape by a rounding fills it.
    if (box.width() - size.width() < 1.5 && box.height() - size.height() < 1.5)
        return box;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Qt calls this on the render thread while the GUI thread is blocked, so the frame and flags are
// read without a lock.
QSGNode* VideoFrameItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    const QImage& frame = _sink->frame();
    const QRectF target = frame.isNull() ? QRectF() : pictureRect();
    if (target.isEmpty() || !window()) {
        delete old;
        _textureDirty = true;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        // Setting the next texture then frees the previous one; otherwise each frame would leak
        // one.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        _textureDirty = true;
    }
    if (_textureDirty) {
        _textureDirty = false;
        if (_radius > 0) {
            // Rounded at the size shown (device pixels), transparent outside the corners.
            const qreal dpr = window()->effectiveDevicePixelRatio();
            const QSize pixels(int(std::ceil(target.width() * dpr)), int(std::ceil(target.height() * dpr)));
            // The radius is in item units and the image in device pixels: 20 at ratio 2 is 40
            // pixels.
            node->setTexture(window()->createTextureFromImage(roundedCover(frame, pixels, _radius * dpr)));
        } else {
            node->setTexture(window()->createTextureFromImage(frame, QQuickWindow::TextureIsOpaque));
        }
        if (!_shown) {
            _shown = true;
            qCDebug(lcComponents) << "video view: first frame painted," << frame.size();
        }
    }
    // Set on every pass, since the item can be resized while its texture stays valid.
    node->setRect(target);
    return node;
}

} // namespace zafi
