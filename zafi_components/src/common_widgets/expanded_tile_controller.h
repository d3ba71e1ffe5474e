#pragma once
// The open/closed state of one expandable tile; ExpandedTileListModel
// (expanded_tile_list_model.h) keeps at most `maxOpened` tiles of a list open.
#include <QObject>
#include <QQmlEngine>

namespace zafi {

class ExpandedTileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
public:
    using QObject::QObject;
    bool isExpanded() const { return _isExpanded; }
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void collapse();

signals:
    // Every toggle or collapse notifies, whether or not the state changed.
    void changed();

private:
    bool _isExpanded = false;
};

} // namespace zafi
