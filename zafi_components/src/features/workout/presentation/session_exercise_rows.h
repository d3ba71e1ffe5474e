/*
 * Exposes the name, image and video of a block's exercises as a read-only list. The exercises are
 * handed over at construction and do not change afterwards, so the model sends no change signals
 * and its count can be a constant property.
 */
#pragma once
// The exercise rows of one block on the session overview.
#include "zafi_components/src/features/workout/domain/workout_exercise.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace zafi {

class SessionExerciseRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count CONSTANT)
public:
    enum Role { NameRole = Qt::UserRole + 1, ImageUrlRole, VideoUrlRole };

    // The list is taken by value and moved into the member, so a caller passing a temporary causes
    // no copy of the exercises.
    SessionExerciseRows(QList<WorkoutExercise> exercises, QObject* parent)
        : QAbstractListModel(parent), _exercises(std::move(exercises))
    { }
    int count() const { return int(_exercises.size()); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= count())
            return {};
        // The reference points into the stored list and avoids copying the whole exercise for one
        // field.
        const ExerciseData& e = _exercises[index.row()].exerciseData;
        switch (role) {
        case NameRole: return e.name;
        case ImageUrlRole: return e.exerciseImageUrl;
        case VideoUrlRole: return e.exerciseVideoUrl;
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{NameRole, "name"}, {ImageUrlRole, "imageUrl"}, {VideoUrlRole, "videoUrl"}};
    }

private:
    QList<WorkoutExercise> _exercises;
};

} // namespace zafi
