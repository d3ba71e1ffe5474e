#pragma once
// Renders the module's SVG icons at the size asked for, tinted with one colour:
// "image://icon/assets/icon_close.svg?color=ffffff". Without a colour the icon keeps its own.
#include <QQuickImageProvider>

namespace zafi {

class IconImageProvider : public QQuickImageProvider {
public:
    IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The same rendering for C++ callers: an asset path under the module's resources.
    static QImage render(const QString& assetPath, const QSize& size, const QColor& tint);
};

} // namespace zafi
