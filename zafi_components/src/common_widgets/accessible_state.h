#pragma once
// States a screen reader is told that Qt 6.4's QML `Accessible` cannot carry, attached to any
// accessible item (the module's accessible node reads them, accessible_item.h):
//
//   AccessibleState.expandable: true                  // a header that opens and closes a panel
//   AccessibleState.expanded: panel.expanded          // reported as expanded or collapsed
//   AccessibleState.actionName: "previous exercise"   // one more named action besides the press
//   AccessibleState.onActionTriggered: page.goBack()  // a screen reader ran it
//   AccessibleState.value: slider.value               // a value a screen reader is told of
//                                                      // when it changes (Qt 6.4's QML cannot)
//
// Disabled needs nothing here: an item whose `enabled` is false is reported disabled.
#include <QObject>
#include <QVariant>
#include <QQmlEngine>
#include <QQuickItem>

namespace zafi {

class AccessibleState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleState is an attached property")
    QML_ATTACHED(zafi::AccessibleState)
    Q_PROPERTY(bool expandable READ expandable WRITE setExpandable NOTIFY changed)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
    // An action of its own that screen readers list and run; empty: none.
    Q_PROPERTY(QString actionName READ actionName WRITE setActionName NOTIFY changed)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit AccessibleState(QObject* attachee);
    static AccessibleState* qmlAttachedProperties(QObject* object) { return new AccessibleState(object); }
    // The state attached to `item`, if any (none is made).
    static AccessibleState* of(const QQuickItem* item);

    bool expandable() const { return _expandable; }
    void setExpandable(bool expandable);
    bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    QString actionName() const { return _actionName; }
    void setActionName(const QString& name);
    QVariant value() const { return _value; }
    void setValue(const QVariant& value);

signals:
    void changed();
    // A screen reader ran actionName.
    void actionTriggered();
    void valueChanged();

private:
    bool _expandable = false;
    bool _expanded = false;
    QString _actionName;
    QVariant _value;
};

} // namespace zafi
