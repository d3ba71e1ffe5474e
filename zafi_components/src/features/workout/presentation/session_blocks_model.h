/*
 * Lists a workout's blocks for a view, where each row gives a block's name and a nested list model
 * with its exercises. A new workout replaces the whole content through one model reset, in which
 * the nested models are deleted and made again.
 */
#pragma once
// The blocks of the session overview, each once (repetitions are not shown), with their rows.
#include "zafi_components/src/features/workout/domain/workout_block.h"
#include "zafi_components/src/features/workout/presentation/session_exercise_rows.h"

namespace zafi {

class SessionBlocksModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { BlockNameRole = Qt::UserRole + 1, ExercisesRole };

    explicit SessionBlocksModel(QObject* parent = nullptr) : QAbstractListModel(parent) { }

    void setBlocks(const QList<WorkoutBlock>& blocks)
    {
        beginResetModel();
        // The old row models are children of this model and would otherwise live until it is
        // destroyed. They are deleted inside the reset, when the view expects the rows to go.
        qDeleteAll(_rows);
        _rows.clear();
        _names.clear();
        for (const WorkoutBlock& b : blocks) {
            // Names and row models are appended together, so one row index serves both lists.
            _names.append(b.blockName);
            _rows.append(new SessionExerciseRows(b.workoutExercises, this));
        }
        endResetModel();
        emit countChanged();
    }
    int count() const { return int(_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= count())
            return {};
        if (role == BlockNameRole)
            return _names[index.row()];
        if (role == ExercisesRole)
            return QVariant::fromValue<QObject*>(_rows[index.row()]);
        return {};
    }
    QHash<int, QByteArray> roleNames() const override { return {{BlockNameRole, "blockName"}, {ExercisesRole, "exercises"}}; }

signals:
    void countChanged();

private:
    QStringList _names;
    QList<SessionExerciseRows*> _rows; // children of this model
};

} // namespace zafi
