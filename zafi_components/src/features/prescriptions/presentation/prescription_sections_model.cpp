/*
 * Keeps two parallel lists, labels and rows of tiles, in which entry i of both describes segment
 * i. setSegments() rebuilds the two together inside one model reset, and data() and tileAt() read
 * the result.
 */
#include "zafi_components/src/features/prescriptions/presentation/prescription_sections_model.h"

namespace zafi {

QVariant PrescriptionSectionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case LabelRole: return _labels.at(index.row());
    // The row goes out as a bare QObject pointer; ownership stays with _tiles.
    case TilesRole: return QVariant::fromValue<QObject*>(_tiles.at(std::size_t(index.row())).get());
    default: return {};
    }
}

QHash<int, QByteArray> PrescriptionSectionsModel::roleNames() const
{
    return {{LabelRole, "label"}, {TilesRole, "tiles"}};
}

void PrescriptionSectionsModel::setSegments(const QList<BodySegmentExercise>& segments)
{
    beginResetModel();
    // The old rows stay alive until the views have let go of them (they are children of this
    // model, so QML never takes them over).
    for (std::unique_ptr<PrescribedExerciseTilesModel>& old : _tiles)
        old.release()->deleteLater();
    _tiles.clear();
    _labels.clear();
    // Runs on across the segments: with 2 exercises in the first and 3 in the second, the second
    // row holds positions 2 to 4.
    int position = 0;
    for (const BodySegmentExercise& segment : segments) {
        QList<PrescribedExerciseTilesModel::Tile> tiles;
        for (const PrescribedExercise& exercise : segment.prescribedExercises)
            tiles.append({exercise.name, exercise.exerciseImage, position++, exercise.id});
        _labels.append(segment.label.toUpper());
        _tiles.push_back(std::make_unique<PrescribedExerciseTilesModel>(std::move(tiles), this));
    }
    endResetModel();
}

// The pointer leads into a row's own list, so it must not be kept across a later setSegments(). A
// negative or too large position matches no tile and gives null.
const PrescribedExerciseTilesModel::Tile* PrescriptionSectionsModel::tileAt(int position) const
{
    for (const std::unique_ptr<PrescribedExerciseTilesModel>& row : _tiles)
        for (const PrescribedExerciseTilesModel::Tile& tile : row->tiles())
            if (tile.position == position)
                return &tile;
    return nullptr;
}

} // namespace zafi
