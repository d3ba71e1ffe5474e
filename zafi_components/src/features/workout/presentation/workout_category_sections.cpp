/*
 * Rebuilds the sections as a whole: each category gets a tiles model of its own, stored at the
 * same index as its name, and data() reads both by row.
 */
#include "zafi_components/src/features/workout/presentation/workout_category_sections.h"

namespace zafi {

void WorkoutCategorySections::setCategories(state::Container& container, const QList<WorkoutCategory>& categories,
                                            const WorkoutTemplateTiles::TapAction& tap)
{
    beginResetModel();
    // The old tiles are deleted inside the model reset, which tells views to drop their rows and
    // fetch them again.
    qDeleteAll(_tiles);
    _tiles.clear();
    _names.clear();
    for (const WorkoutCategory& c : categories) {
        auto* tiles = new WorkoutTemplateTiles(this);
        tiles->setTemplates(container, c.workoutTemplates);
        tiles->setTapAction(tap);
        _names.append(c.name);
        _tiles.append(tiles);
    }
    endResetModel();
    emit countChanged();
}

QVariant WorkoutCategorySections::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == NameRole)
        return _names[index.row()];
    // This model stays the owner, so the pointer is good only until the next setCategories().
    if (role == TilesRole)
        return QVariant::fromValue<QObject*>(_tiles[index.row()]);
    return {};
}

} // namespace zafi
