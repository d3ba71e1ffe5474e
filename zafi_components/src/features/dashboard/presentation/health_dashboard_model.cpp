/*
 * Keeps the shown tiles in step with the dashboardItems key and opens the page of a tapped one.
 * The first read and later changes both go through setItems, which signals only when the sequence
 * of tiles differs. QML gets maps without the route, so a tap comes back as an item name and open
 * finds the route in the same list.
 */
#include "zafi_components/src/features/dashboard/presentation/health_dashboard_model.h"

#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void HealthDashboardModel::attached()
{
    _items = container().listen(moduleKeysManagerProvider.select(&ModuleKeys::dashboardItems),
                                [this](const std::optional<QStringList>& items) { setItems(items); });
    // Fills the tiles from the present value without waiting for a change. A value that setItems
    // has already seen ends at the sameItems check.
    setItems(container().read(moduleKeysManagerProvider).dashboardItems());
}

void HealthDashboardModel::setItems(const std::optional<QStringList>& items)
{
    QList<DashboardTile> next = dashboardTiles(items);
    // Compares the filtered tiles and not the host's list, so a list that is merely reordered or
    // repeats a name sends no signal.
    const auto sameItems = [](const QList<DashboardTile>& a, const QList<DashboardTile>& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].item != b[i].item)
                return false;
        return true;
    };
    if (sameItems(next, _tiles))
        return;
    _tiles = std::move(next);
    emit tilesChanged();
}

QVariantList HealthDashboardModel::tiles() const
{
    QVariantList out;
    out.reserve(_tiles.size());
    for (const DashboardTile& t : _tiles)
        out.append(QVariantMap{{QStringLiteral("item"), t.item},
                               {QStringLiteral("title"), t.title},
                               {QStringLiteral("description"), t.description},
                               {QStringLiteral("icon"), t.icon}});
    return out;
}

bool HealthDashboardModel::open(const QString& item)
{
    if (!isAttached())
        return false;
    // Searches the shown tiles and not the whole table, so an item the host has not enabled opens
    // nothing.
    for (const DashboardTile& t : _tiles) {
        if (t.item == item) {
            navigator().push(t.route);
            return true;
        }
    }
    return false;
}

} // namespace zafi
