#pragma once
// The movement health dashboard's model: the tiles of the features the host enabled, kept in
// step with the dashboardItems key alone, and what a tap on one opens.
//
//   HealthDashboardModel { id: model }
//   Repeater { model: model.tiles; delegate: ... onTapped: model.open(modelData.item) }
#include <QQmlEngine>
#include <QVariantList>

#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/dashboard/domain/dashboard_tiles.h"
#include "zafi_state/src/container.h"

namespace zafi {

class HealthDashboardModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One map per tile: {"item", "title", "description", "icon"}, in display order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
public:
    using ViewModel::ViewModel;

    QVariantList tiles() const;
    const QList<DashboardTile>& shownTiles() const { return _tiles; }

    // Pushes the page of the shown tile for this item; false when no such tile is shown.
    Q_INVOKABLE bool open(const QString& item);

signals:
    void tilesChanged();

protected:
    void attached() override;

private:
    void setItems(const std::optional<QStringList>& items);

    QList<DashboardTile> _tiles;
    state::Subscription _items;
};

} // namespace zafi
