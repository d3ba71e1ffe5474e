// Whether a rendered frame shows a video picture where the video lies, for the playback
// benchmark's count of black frames at the loop seam. The benchmark's programs (the floors, and
// zafi-host with --probe-video) grab every frame they render and log one line per frame:
//
//   frame probe: picture      (or: frame probe: blank)
//
// A frame is blank where every point of a 5 x 5 grid over the picture's box is black, or is the
// colour the window shows just outside the box (no picture painted: the background shows through).
// The demo videos are one flat colour with a white label, so a picture never looks like either.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace zafi::bench {

inline bool sameColour(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// `frame` is the whole window as rendered; `box` the picture's box in it (device pixels).
inline bool showsPicture(const QImage& frame, const QRect& box)
{
    const QRect area = box.intersected(frame.rect());
    if (area.width() < 10 || area.height() < 10)
        return false;
    const QPoint outside =
        area.left() >= 2 ? QPoint(area.left() - 2, area.center().y()) : QPoint(area.center().x(), std::max(0, area.top() - 2));
    const QRgb background = frame.pixel(outside);
    bool allBlack = true;
    bool allBackground = true;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            const QRgb p = frame.pixel(area.left() + area.width() * i / 6, area.top() + area.height() * j / 6);
            allBlack = allBlack && sameColour(p, qRgb(0, 0, 0), 24);
            allBackground = allBackground && sameColour(p, background);
        }
    return !allBlack && !allBackground;
}

inline const char* probeLine(bool picture)
{
    return picture ? "frame probe: picture" : "frame probe: blank";
}

} // namespace zafi::bench
