#pragma once
// The scene-graph side of ZafiSheen (sheen_item.h): its boxes drawn once, and the band a
// pre-rendered image that the scene graph moves.
//
// Each box is cut into pieces on whole pixels. Its straight parts are plain rectangles in the
// base colour, with the band image laid over each and placed anew each frame: only where the band
// was and is gets rendered again, and nothing is painted. The rounded corners (or the ends of a
// box too short for them) are small images of the whole shape's gradient, one for each place of
// the band on whole pixels, shared by alike corners and painted when first needed.
#include <QColor>
#include <QList>
#include <QLinearGradient>
#include <QRect>
#include <QSGNode>
#include <QSizeF>

#include <memory>
#include <vector>

class QQuickWindow;
class QSGSimpleTextureNode;
class QSGTexture;

namespace zafi {

// What a sheen shows, in its own coordinates.
struct SheenLayout {
    struct Box {
        QRect rect; // on whole pixels
        double radius;
        QRect visible; // what the sheen and clipping items in between leave of it
        bool operator==(const Box&) const = default;
    };
    QList<Box> boxes;
    QSizeF size;
    QColor base;
    QColor highlight;
    qreal devicePixelRatio = 1;
    bool operator==(const SheenLayout&) const = default;

    // The band at `phase` (0..1 across one sweep): leaning from the top left towards the middle
    // of the right edge, sliding from one width before the sheen to one width past it.
    [[nodiscard]] QLinearGradient gradient(double phase) const;
    // Whether the gradient at `phase` differs from the base colour anywhere in `area`.
    [[nodiscard]] bool bandTouches(const QRect& area, double phase) const;
};

class SheenNode : public QSGNode {
public:
    SheenNode();
    ~SheenNode() override;
    // Builds the nodes again when the layout changed, then places the band at `phase`.
    void update(QQuickWindow* window, const SheenLayout& layout, double phase);

private:
    struct Shape; // the images of alike corners or ends
    struct Painted; // a corner or end, painted with the gradient
    struct Run; // a straight piece that the band image slides over
    void rebuild(QQuickWindow* window);
    void place(QQuickWindow* window, double phase);

    SheenLayout _layout;
    bool _built = false;
    double _placed = -1; // the phase the band was last placed at
    std::unique_ptr<QSGTexture> _band;
    int _bandLeft = 0; // the gradient's x (at phase 0.5, on its first row) of the band image's first column
    int _bandRows = 0;
    std::vector<Run> _runs;
    std::vector<std::unique_ptr<Shape>> _shapes;
    std::vector<Painted> _painted;
};

} // namespace zafi
