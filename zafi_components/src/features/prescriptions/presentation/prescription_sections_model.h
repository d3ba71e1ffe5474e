#pragma once
// The sections of the prescriptions list: one per body segment, in list order, each with its
// label in upper case and its row of tiles. Running positions are counted afresh at every
// setSegments(), from 0, in exactly the order the tiles are laid out.
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_components/src/features/prescriptions/presentation/prescribed_exercise_tiles_model.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>
#include <vector>

namespace zafi {

class PrescriptionSectionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Roles { LabelRole = Qt::UserRole + 1, TilesRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_tiles.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSegments(const QList<BodySegmentExercise>& segments);
    // The tile at a running position, or null.
    const PrescribedExerciseTilesModel::Tile* tileAt(int position) const;

private:
    QStringList _labels;
    std::vector<std::unique_ptr<PrescribedExerciseTilesModel>> _tiles;
};

} // namespace zafi
