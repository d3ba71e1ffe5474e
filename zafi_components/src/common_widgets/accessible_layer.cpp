/*
 * Tracks whether an item is covered by another layer of its window and signals only when that
 * answer flips. The constructor and each windowChanged run attach(), which looks up the window's
 * ModuleLayers and subscribes to it. From then on topLayerChanged drives update(), which
 * recomputes the flag.
 */
#include "accessible_layer.h"

#include <QTextDocumentFragment>
#include <QTimer>

#include "accessible_item.h"
#include "module_layers.h"

namespace zafi {

AccessibleLayer::AccessibleLayer(QObject* attachee) : QObject(attachee), _item(qobject_cast<QQuickItem*>(attachee))
{
    installAccessibleItems();
    if (_item)
        connect(_item, &QQuickItem::windowChanged, this, &AccessibleLayer::attach);
    attach();
}

void AccessibleLayer::attach()
{
    ModuleLayers* layers = ModuleLayers::of(_item);
    // A root view's first pages reach the window before its layers do: look once more when the
    // window has settled.
    if (!layers && _item && _item->window() && !_retried) {
        // Never cleared, so each object looks again at most once and an item outside the module's
        // root view does not re-arm the timer forever.
        _retried = true;
        QTimer::singleShot(0, this, &AccessibleLayer::attach);
    }
    if (layers != _layers) {
        // Without this the layers of a former window would go on triggering update().
        disconnect(_layersConnection);
        _layers = layers;
        if (_layers)
            _layersConnection = connect(_layers, &ModuleLayers::topLayerChanged, this, &AccessibleLayer::update);
    }
    update();
}

void AccessibleLayer::update()
{
    const bool covered = _layers && _layers->covers(_item);
    if (covered == _covered)
        return;
    _covered = covered;
    emit coveredChanged();
}

QString AccessibleLayer::plainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
}

void AccessibleLayer::announce(const QString& text)
{
    if (ModuleLayers* layers = ModuleLayers::of(_item))
        layers->announce(text);
}

} // namespace zafi
