/*
 * Serves the tiles of one row to a view by role; the tiles are fixed at construction, so no change
 * is ever signalled.
 */
#include "zafi_components/src/features/prescriptions/presentation/prescribed_exercise_tiles_model.h"

namespace zafi {

QVariant PrescribedExerciseTilesModel::data(const QModelIndex& index, int role) const
{
    // The list is flat, so an index under a parent is refused, as is one past the end, before at()
    // is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tile& tile = _tiles.at(index.row());
    switch (role) {
    case TitleRole: return tile.title;
    case ImageUrlRole: return tile.imageUrl;
    case PositionRole: return tile.position;
    case ExerciseIdRole: return tile.exerciseId;
    default: return {};
    }
}

QHash<int, QByteArray> PrescribedExerciseTilesModel::roleNames() const
{
    return {{TitleRole, "title"}, {ImageUrlRole, "imageUrl"}, {PositionRole, "position"}, {ExerciseIdRole, "exerciseId"}};
}

} // namespace zafi
