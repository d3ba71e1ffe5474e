#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/workout_exercise.h"

namespace zafi {

// One phase of a workout: a named group of exercises played a number of times in a row.
struct WorkoutBlock {
    QList<WorkoutExercise> workoutExercises; // "exercises" (not "workout_exercises"), default []
    QString blockName; // "block_name", required
    qint64 numberOfRepetitions = 0; // "number_of_repetitions", required
    QString blockDescription; // "block_description", default ""

    ZAFI_JSON_RECORD(WorkoutBlock)
};

} // namespace zafi
