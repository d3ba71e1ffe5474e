/*
 * A flat list model with one row per category, for use from QML. The tiles role returns a model in
 * its turn, so a section's delegate can feed an inner list from it. setCategories() replaces all
 * rows at once.
 */
#pragma once
// The category sections of the pre-made sessions page: each category's name and its tiles.
#include "zafi_components/src/features/workout/domain/workout_category.h"
#include "zafi_components/src/features/workout/presentation/workout_template_tiles.h"

namespace zafi {

class WorkoutCategorySections : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Roles start above Qt::UserRole to stay clear of Qt's own.
    enum Role { NameRole = Qt::UserRole + 1, TilesRole };

    explicit WorkoutCategorySections(QObject* parent = nullptr) : QAbstractListModel(parent) { }

    void setCategories(state::Container& container, const QList<WorkoutCategory>& categories,
                       const WorkoutTemplateTiles::TapAction& tap);
    int count() const { return int(_tiles.size()); }
    // The row must be from 0 to count() - 1.
    [[nodiscard]] WorkoutTemplateTiles* tilesAt(int row) const { return _tiles.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{NameRole, "name"}, {TilesRole, "tiles"}}; }

signals:
    void countChanged();

private:
    QStringList _names;
    // Same length and order as _names; count() relies on this list alone.
    QList<WorkoutTemplateTiles*> _tiles; // children of this model
};

} // namespace zafi
