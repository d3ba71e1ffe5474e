#include "zafi_components/src/common_widgets/sheen_node.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace zafi {

namespace {

// Where the gradient leaves the base colour (its stops at 0.35 and 0.65), with room for the
// steps of the painter's colour table.
constexpr double kBandStart = 0.35 - 0.002;
constexpr double kBandEnd = 0.65 + 0.002;

// The gradient runs from (dx, 0) to (dx + w, h / 2): at a point it is at
// t = ((x - dx) * w + y * h / 2) / d2, d2 = w * w + h * h / 4.
struct Geometry {
    double w, h, d2;
    [[nodiscard]] double dx(double phase) const { return -w + 2 * w * phase; }
    [[nodiscard]] double t(double x, double y, double phase) const { return ((x - dx(phase)) * w + y * h / 2) / d2; }
};

Geometry geometryOf(const SheenLayout& layout)
{
    const double w = std::max(1.0, layout.size.width());
    const double h = std::max(0.0, layout.size.height());
    return {w, h, w * w + h * h / 4};
}

void deleteChildren(QSGNode* node)
{
    while (QSGNode* child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
}

} // namespace

QLinearGradient SheenLayout::gradient(double phase) const
{
    const Geometry g = geometryOf(*this);
    const double dx = g.dx(phase);
    QLinearGradient gradient(QPointF(dx, 0), QPointF(dx + g.w, g.h / 2));
    gradient.setColorAt(0.0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1.0, base);
    return gradient;
}

bool SheenLayout::bandTouches(const QRect& area, double phase) const
{
    if (area.isEmpty() || base == highlight)
        return false;
    const Geometry g = geometryOf(*this);
    // t grows to the right and downwards: its extremes are at opposite corners.
    return g.t(area.x() + area.width(), area.y() + area.height(), phase) > kBandStart &&
           g.t(area.x(), area.y(), phase) < kBandEnd;
}

// Corners and ends of the same shape (box size, radius, place in the box) look alike wherever
// they are: they share their images, in the base colour and with the band at each place it
// passes them on whole pixels, each painted once.
struct SheenNode::Shape {
    QSize box;
    double radius;
    QRect piece; // from the box's top left
    std::unique_ptr<QSGTexture> still;
    std::unordered_map<int, std::unique_ptr<QSGTexture>> live; // by the band's place (see place())
};

struct SheenNode::Painted {
    QRect piece;
    QRect shown; // the piece less what is clipped away
    std::size_t shape;
    QSGSimpleTextureNode* node = nullptr;
    std::optional<int> offset; // the band's place it shows, if any
};

struct SheenNode::Run {
    QRect rect; // a straight piece, less what is clipped away
    int top; // the piece's first row before clipping
    QSGSimpleTextureNode* node = nullptr;
    QRect shown;
    QRect source; // of the band image
};

SheenNode::SheenNode() = default;

SheenNode::~SheenNode()
{
    // The child nodes refer to the textures: they go first.
    deleteChildren(this);
}

void SheenNode::update(QQuickWindow* window, const SheenLayout& layout, double phase)
{
    if (!_built || !(layout == _layout)) {
        _layout = layout;
        rebuild(window);
    }
    if (phase != _placed)
        place(window, phase);
}

namespace {

// The shape in `brush`, the box's top left at (0, 0).
QImage paintShape(const QSize& box, double radius, const QRect& piece, qreal dpr, const QBrush& brush)
{
    QImage image(piece.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-piece.topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(QRectF(QPointF(), box), radius, radius);
    return image;
}

void show(QSGSimpleTextureNode* node, const QRect& rect, const QRectF& source)
{
    node->setRect(rect);
    node->setSourceRect(source);
}

} // namespace

void SheenNode::rebuild(QQuickWindow* window)
{
    deleteChildren(this);
    _runs.clear();
    _painted.clear();
    _shapes.clear();
    _band.reset();
    _built = true;
    _placed = -1;

    _bandRows = 0;

    std::vector<QSGNode*> rects;
    const auto straight = [&](const SheenLayout::Box& box, const QRect& piece) {
        const QRect shown = piece.intersected(box.visible);
        if (shown.isEmpty())
            return;
        rects.push_back(new QSGSimpleRectNode(shown, _layout.base));
        _runs.push_back({shown, piece.top(), nullptr, {}, {}});
        _bandRows = std::max(_bandRows, piece.height());
    };
    const auto painted = [&](const SheenLayout::Box& box, const QRect& piece) {
        const QRect shown = piece.intersected(box.visible);
        if (shown.isEmpty())
            return;
        const QRect inBox = piece.translated(-box.rect.topLeft());
        const auto same = std::find_if(_shapes.begin(), _shapes.end(), [&](const std::unique_ptr<Shape>& s) {
            return s->box == box.rect.size() && s->radius == box.radius && s->piece == inBox;
        });
        const std::size_t index = std::size_t(same - _shapes.begin());
        if (same == _shapes.end()) {
            auto shape = std::make_unique<Shape>();
            shape->box = box.rect.size();
            shape->radius = box.radius;
            shape->piece = inBox;
            shape->still.reset(window->createTextureFromImage(
                paintShape(shape->box, shape->radius, inBox, _layout.devicePixelRatio, _layout.base)));
            _shapes.push_back(std::move(shape));
        }
        _painted.push_back({piece, shown, index, nullptr, {}});
    };

    for (const SheenLayout::Box& box : std::as_const(_layout.boxes)) {
        const QRect& r = box.rect;
        if (r.isEmpty())
            continue;
        // Columns (and rows) that the rounded corners reach into.
        const int c = int(std::ceil(box.radius - 1e-6));
        if (c <= 0) {
            straight(box, r);
        } else if (2 * c > r.width()) {
            painted(box, r);
        } else if (2 * c > r.height()) {
            // Too short for corners above each other: rounded ends over the whole height.
            painted(box, QRect(r.left(), r.top(), c, r.height()));
            painted(box, QRect(r.right() + 1 - c, r.top(), c, r.height()));
            if (r.width() > 2 * c)
                straight(box, r.adjusted(c, 0, -c, 0));
        } else {
            for (const QPoint corner : {r.topLeft(), QPoint(r.right() + 1 - c, r.top()), QPoint(r.left(), r.bottom() + 1 - c),
                                        QPoint(r.right() + 1 - c, r.bottom() + 1 - c)})
                painted(box, QRect(corner, QSize(c, c)));
            if (r.width() > 2 * c) {
                straight(box, QRect(r.left() + c, r.top(), r.width() - 2 * c, c));
                straight(box, QRect(r.left() + c, r.bottom() + 1 - c, r.width() - 2 * c, c));
            }
            if (r.height() > 2 * c)
                straight(box, r.adjusted(0, c, 0, -c));
        }
    }

    // The band image: as many rows of the gradient at phase 0.5 (dx = 0) as the tallest straight
    // piece has, from column _bandLeft on, as wide as the band is over those rows. Opaque, so
    // nothing under it is drawn.
    const Geometry g = geometryOf(_layout);
    _bandRows = std::max(1, _bandRows);
    _bandLeft = int(std::floor((kBandStart * g.d2 - _bandRows * g.h / 2) / g.w)) - 1;
    const int bandRight = int(std::ceil(kBandEnd * g.d2 / g.w)) + 1;
    QImage band(bandRight - _bandLeft, _bandRows, QImage::Format_RGB32);
    {
        QPainter painter(&band);
        painter.translate(-_bandLeft, 0);
        painter.fillRect(QRect(_bandLeft, 0, band.width(), band.height()), _layout.gradient(0.5));
    }
    _band.reset(window->createTextureFromImage(band));

    // The base colour first, the band over it; corners and ends overlap nothing.
    for (QSGNode* node : rects)
        appendChildNode(node);
    for (Run& run : _runs) {
        run.node = new QSGSimpleTextureNode;
        run.node->setTexture(_band.get());
        run.node->setFiltering(QSGTexture::Linear);
        show(run.node, {}, {});
        appendChildNode(run.node);
    }
    for (Painted& p : _painted) {
        p.node = new QSGSimpleTextureNode;
        p.node->setTexture(_shapes[p.shape]->still.get());
        const qreal dpr = _layout.devicePixelRatio;
        show(p.node, p.shown, QRectF(QPointF(p.shown.topLeft() - p.piece.topLeft()) * dpr, QSizeF(p.shown.size()) * dpr));
        appendChildNode(p.node);
    }
}

void SheenNode::place(QQuickWindow* window, double phase)
{
    _placed = phase;
    const Geometry g = geometryOf(_layout);
    const double dx = g.dx(phase);
    const int bandWidth = _band->textureSize().width();
    for (Run& run : _runs) {
        // The image's column i shows the gradient at x = _bandLeft + i on its row (dx = 0); on a
        // run starting at row `top` that same value lies h / 2w per row further left, and dx
        // further right.
        const int left = int(std::lround(_bandLeft + dx - run.top * g.h / (2 * g.w)));
        QRect shown = run.rect.intersected(QRect(left, run.top, bandWidth, _bandRows));
        if (!_layout.bandTouches(shown, phase))
            shown = {};
        const QRect source = shown.isEmpty() ? QRect() : shown.translated(-left, -run.top);
        if (shown == run.shown && source == run.source)
            continue;
        run.shown = shown;
        run.source = source;
        show(run.node, shown, source);
    }
    for (Painted& p : _painted) {
        Shape& shape = *_shapes[p.shape];
        std::optional<int> offset;
        // The band's place: where (in the gradient's x at dx = 0, on the piece's first row) the
        // piece's left column lies, on whole pixels.
        if (_layout.bandTouches(p.shown, phase))
            offset = int(std::lround(p.piece.x() - dx + p.piece.y() * g.h / (2 * g.w)));
        if (offset == p.offset)
            continue;
        p.offset = offset;
        if (!offset) {
            p.node->setTexture(shape.still.get());
            continue;
        }
        std::unique_ptr<QSGTexture>& live = shape.live[*offset];
        if (!live) {
            // The gradient from the piece's top left, *offset along it: the same value as at
            // the band's place for any piece of this shape.
            QLinearGradient band = _layout.gradient(0.5);
            const QPointF start = shape.piece.topLeft() - QPointF(*offset, 0);
            band.setStart(start);
            band.setFinalStop(start + QPointF(g.w, g.h / 2));
            live.reset(
                window->createTextureFromImage(paintShape(shape.box, shape.radius, shape.piece, _layout.devicePixelRatio, band)));
        }
        p.node->setTexture(live.get());
    }
}

} // namespace zafi
