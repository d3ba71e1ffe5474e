#pragma once
// What the common views tell screen readers about where an item is, attached to any item:
//
//   Accessible.ignored: AccessibleLayer.covered      // hidden while a dialog (or a newer page) covers it
//   Accessible.name: AccessibleLayer.plainText(text) // rich text as a screen reader reads it
//   AccessibleLayer.announce("Up next: Neck Circles") // read politely: what happened by itself
//
// `covered` follows the ModuleLayers of the item's window; outside the module's root view (a view
// loaded on its own) nothing is covered.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace zafi {
class ModuleLayers;

class AccessibleLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleLayer is an attached property")
    QML_ATTACHED(zafi::AccessibleLayer)
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    explicit AccessibleLayer(QObject* attachee);
    static AccessibleLayer* qmlAttachedProperties(QObject* object) { return new AccessibleLayer(object); }

    bool covered() const { return _covered; }
    // The text without its markup (rich or styled text as plain text; plain text unchanged).
    Q_INVOKABLE static QString plainText(const QString& text);
    // Tells a screen reader what happened by itself (ModuleLayers::announce); nothing outside
    // the module's root view.
    Q_INVOKABLE void announce(const QString& text);

signals:
    void coveredChanged();

private:
    void attach();
    void update();

    QPointer<QQuickItem> _item;
    QPointer<ModuleLayers> _layers;
    QMetaObject::Connection _layersConnection;
    bool _covered = false;
    bool _retried = false;
};

} // namespace zafi
