/*
 * Stores the extra accessible values attached to an item, with setters that return early on an
 * equal value so that QML bindings cause no needless signals. Three setters share changed(), while
 * setValue() has its own signal and also notifies the screen reader itself.
 */
#include "accessible_state.h"

#include <QAccessible>

#include "accessible_item.h"

namespace zafi {

AccessibleState::AccessibleState(QObject* attachee) : QObject(attachee)
{
    installAccessibleItems();
}

AccessibleState* AccessibleState::of(const QQuickItem* item)
{
    return item ? qobject_cast<AccessibleState*>(qmlAttachedPropertiesObject<AccessibleState>(item, false)) : nullptr;
}

void AccessibleState::setExpandable(bool expandable)
{
    if (expandable == _expandable)
        return;
    _expandable = expandable;
    emit changed();
}

void AccessibleState::setExpanded(bool expanded)
{
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    emit changed();
}

void AccessibleState::setActionName(const QString& name)
{
    if (name == _actionName)
        return;
    _actionName = name;
    emit changed();
}

void AccessibleState::setValue(const QVariant& value)
{
    if (value == _value)
        return;
    _value = value;
    emit valueChanged();
    if (QAccessible::isActive()) {
        // The event is sent for parent(), the item this object is attached to, since the
        // accessible node belongs to the item.
        QAccessibleValueChangeEvent event(parent(), value);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace zafi
