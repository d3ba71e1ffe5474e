/*
 * Pairs each tile with a controller and remembers which ones are open. The QML engine sets
 * itemCount and maxOpened first and then calls componentComplete(), so create() sees the final
 * count.
 */
#include "zafi_components/src/common_widgets/expanded_tile_list_model.h"

namespace zafi {

void ExpandedTileListModel::setItemCount(int count)
{
    if (_itemCount == count)
        return;
    _itemCount = count;
    emit itemCountChanged();
}

void ExpandedTileListModel::setMaxOpened(int max)
{
    if (_maxOpened == max)
        return;
    _maxOpened = max;
    emit maxOpenedChanged();
}

void ExpandedTileListModel::create()
{
    if (_created)
        return;
    _created = true;
    for (int i = 0; i < _itemCount; ++i)
        _controllers.append(new ExpandedTileController(this));
    emit countChanged();
}

ExpandedTileController* ExpandedTileListModel::controller(int index) const
{
    // An index out of range gives null, which tileTapped() relies on to ignore such a tap.
    return index >= 0 && index < _controllers.size() ? _controllers.at(index) : nullptr;
}

void ExpandedTileListModel::tileTapped(int index)
{
    ExpandedTileController* tapped = controller(index);
    if (!tapped)
        return;
    if (tapped->isExpanded()) {
        // With maxOpened 2 and tiles 0 and 1 open, opening tile 4 collapses 1 and leaves 0 and 4.
        // A maximum of zero or less sets no limit.
        if (_maxOpened > 0 && _opened.size() == _maxOpened) {
            _opened.last()->collapse();
            _opened.removeLast();
        }
        _opened.append(tapped);
    } else {
        _opened.removeAll(tapped);
    }
}

QList<int> ExpandedTileListModel::openedIndexes() const
{
    QList<int> out;
    for (ExpandedTileController* c : _opened)
        out.append(int(_controllers.indexOf(c)));
    return out;
}

} // namespace zafi
