#include "accessible_item.h"

// Qt Quick's private QAccessibleQuickItem (package qt6-declarative-private-dev) is the only way to
// add states to an item's node without rebuilding all of it.
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include "accessible_events.h"
#include "accessible_state.h"

namespace zafi {

namespace {

class AccessibleItem : public QAccessibleQuickItem {
public:
    explicit AccessibleItem(QQuickItem* item) : QAccessibleQuickItem(item)
    {
        // The node lives as long as its item; the connections go with the item.
        QAccessible::State disabled;
        disabled.disabled = true;
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item, disabled] { announce(item, disabled); });
        // The node is often made while QML builds the item, before its attached objects are
        // there: watch them once the item is complete.
        QMetaObject::invokeMethod(
            item, [item] { watchChanges(item); }, Qt::QueuedConnection);
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleQuickItem::state();
        if (!item()->isEnabled())
            st.disabled = true;
        if (const AccessibleState* extra = AccessibleState::of(item()); extra && extra->expandable()) {
            st.expandable = true;
            st.expanded = extra->expanded();
            st.collapsed = !extra->expanded();
        }
        return st;
    }

    // Qt's actions once each (it lists Press for the role and again for an onPressAction
    // handler), Toggle only for what is checked or not, then the item's own
    // (AccessibleState.actionName).
    QStringList actionNames() const override
    {
        QStringList names;
        for (const QString& name : QAccessibleQuickItem::actionNames())
            if (!names.contains(name) && (name != QAccessibleActionInterface::toggleAction() || state().checkable))
                names << name;
        if (const AccessibleState* extra = AccessibleState::of(item()); extra && !extra->actionName().isEmpty())
            names << extra->actionName();
        return names;
    }
    void doAction(const QString& actionName) override
    {
        AccessibleState* extra = AccessibleState::of(item());
        if (extra && !extra->actionName().isEmpty() && actionName == extra->actionName()) {
            if (item()->isEnabled())
                emit extra->actionTriggered();
            return;
        }
        if (!actionNames().contains(actionName))
            return;
        QAccessibleQuickItem::doAction(actionName);
    }
    QString localizedActionName(const QString& actionName) const override
    {
        const AccessibleState* extra = AccessibleState::of(item());
        if (extra && actionName == extra->actionName())
            return actionName;
        return QAccessibleQuickItem::localizedActionName(actionName);
    }

private:
    // Screen readers are told what changes on the item: its expandable state, and (while it has the
    // focus) a new name or description with its text, after Qt's own event, which carries none.
    static void watchChanges(QQuickItem* item)
    {
        if (AccessibleState* extra = AccessibleState::of(item)) {
            QAccessible::State open;
            open.expandable = open.expanded = open.collapsed = true;
            QObject::connect(extra, &AccessibleState::changed, item,
                             [item, extra, open, wasOpen = extra->expandable() && extra->expanded()]() mutable {
                                 announce(item, open);
                                 const bool isOpen = extra->expandable() && extra->expanded();
                                 if (isOpen != wasOpen && extra->expandable()) {
                                     AccessibleEvents::stateChanged(item, "expanded", isOpen);
                                     AccessibleEvents::stateChanged(item, "collapsed", !isOpen);
                                 }
                                 wasOpen = isOpen;
                             });
        }
        auto* attached = QQuickAccessibleAttached::attachedProperties(item);
        if (!attached)
            return;
        QObject::connect(
            attached, &QQuickAccessibleAttached::nameChanged, item,
            [item, attached] {
                if (item->hasActiveFocus())
                    AccessibleEvents::nameChanged(item, attached->name());
            },
            Qt::QueuedConnection);
        QObject::connect(
            attached, &QQuickAccessibleAttached::descriptionChanged, item,
            [item, attached] {
                if (item->hasActiveFocus())
                    AccessibleEvents::descriptionChanged(item, attached->description());
            },
            Qt::QueuedConnection);
    }

    // Tells a listening screen reader that some of `states` of the item changed.
    static void announce(QQuickItem* item, QAccessible::State states)
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleStateChangeEvent event(item, states);
        QAccessible::updateAccessibility(&event);
    }
};

QAccessibleInterface* accessibleItemFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    // The items Qt Quick would expose (those with an Accessible attached), and no others.
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new AccessibleItem(item);
}

} // namespace

void installAccessibleItems()
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleItemFactory);
        return true;
    }();
    (void)installed;
}

} // namespace zafi
