#pragma once
// The list rule of expandable tiles: at most `maxOpened` tiles open.
#include "zafi_components/src/common_widgets/expanded_tile_controller.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace zafi {

// The controllers of an ExpandedTileList: one per item, created collapsed once, for the item
// count of the moment the list is created (a list with another count must be a new list), and
// the controllers of the open tiles in opening order.
class ExpandedTileListModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    Q_PROPERTY(int maxOpened READ maxOpened WRITE setMaxOpened NOTIFY maxOpenedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged) // the number of controllers
public:
    using QObject::QObject;
    int itemCount() const { return _itemCount; }
    void setItemCount(int count);
    int maxOpened() const { return _maxOpened; }
    void setMaxOpened(int max);
    int count() const { return int(_controllers.size()); }

    // Creates the controllers for the current item count; later calls do nothing.
    void create();
    Q_INVOKABLE zafi::ExpandedTileController* controller(int index) const;
    // The list's handler for a tap on tile `index`, run after the tile toggled its controller:
    // a tile that opened closes the most recently opened one when `maxOpened` are open already
    // and joins the open ones; a tile that closed leaves them.
    Q_INVOKABLE void tileTapped(int index);
    // Indexes of the open tiles in opening order.
    QList<int> openedIndexes() const;

    void classBegin() override { }
    void componentComplete() override { create(); }

signals:
    void itemCountChanged();
    void maxOpenedChanged();
    void countChanged();

private:
    int _itemCount = 0;
    int _maxOpened = 1;
    bool _created = false;
    QList<ExpandedTileController*> _controllers;
    QList<ExpandedTileController*> _opened;
};

} // namespace zafi
