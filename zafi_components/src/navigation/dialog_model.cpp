/*
 * Presents the open dialogs as rows that hold a route and a key. Rows are added only at the end
 * and removed only from a given row to the end, so the others keep their index.
 */
#include "zafi_components/src/navigation/dialog_model.h"

#include "zafi_components/src/navigation/routes.h"

namespace zafi {

int DialogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_entries.size());
}

QVariant DialogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _entries.size())
        return {};
    const Entry& e = _entries.at(index.row());
    switch (role) {
    case UrlRole: return componentUrl(e.route);
    case PropertiesRole: return e.route.arguments;
    case NameRole: return e.route.name;
    case KeyRole: return e.key;
    default: return {};
    }
}

QHash<int, QByteArray> DialogModel::roleNames() const
{
    return {{UrlRole, "url"}, {PropertiesRole, "properties"}, {NameRole, "name"}, {KeyRole, "key"}};
}

void DialogModel::append(const Route& route, int key)
{
    beginInsertRows({}, int(_entries.size()), int(_entries.size()));
    _entries.append({route, key});
    endInsertRows();
}

void DialogModel::removeFrom(int row)
{
    // With three entries, removeFrom(1) removes rows 1 and 2. On an empty list removeFrom(0) stops
    // here, as the range 0 to -1 is not a valid one to announce.
    if (row >= _entries.size())
        return;
    beginRemoveRows({}, row, int(_entries.size()) - 1);
    _entries.resize(row);
    endRemoveRows();
}

} // namespace zafi
