#pragma once
// The tiles of one body segment's row in the prescriptions list, in list order.
#include <QAbstractListModel>
#include <QQmlEngine>

namespace zafi {

class PrescribedExerciseTilesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Roles { TitleRole = Qt::UserRole + 1, ImageUrlRole, PositionRole, ExerciseIdRole };
    struct Tile {
        QString title; // the exercise's name
        QString imageUrl; // may be empty: the tile shows the "No image found" placeholder
        int position = 0; // the running position over all segments
        qint64 exerciseId = 0;
    };

    explicit PrescribedExerciseTilesModel(QList<Tile> tiles, QObject* parent = nullptr)
        : QAbstractListModel(parent), _tiles(std::move(tiles))
    { }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_tiles.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<Tile>& tiles() const { return _tiles; }

private:
    QList<Tile> _tiles;
};

} // namespace zafi
