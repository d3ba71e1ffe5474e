#pragma once
// The features the movement health dashboard can offer, one tile each, and the rule that picks
// the tiles the host enabled through the "dashboard_items" key.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "zafi_components/src/navigation/route.h"

namespace zafi {

struct DashboardTile {
    QString item; // the value in dashboardItems, e.g. "session-builder"
    QString title; // "Session Builder"
    QString description;
    QString icon; // "assets/icon_buildr.svg"
    Route route; // the page the tile opens
};

// Every tile, in the order tiles appear.
[[nodiscard]] const QList<DashboardTile>& allDashboardTiles();

// The tiles for these items: in the order above, each at most once, whatever the order of the
// list; values that name no tile are ignored (compared exactly); null counts as empty.
[[nodiscard]] QList<DashboardTile> dashboardTiles(const std::optional<QStringList>& dashboardItems);

} // namespace zafi
