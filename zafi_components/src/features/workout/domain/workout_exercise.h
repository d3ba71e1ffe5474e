#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/exercise_data.h"

#include <optional>

namespace zafi {

// One exercise slot inside a workout block.
struct WorkoutExercise {
    qint64 reps = 0; // "reps", required
    qint64 rest = 0; // "rest", required
    qint64 sets = 0; // "sets", required
    qint64 duration = 0; // "duration", seconds of play, required
    bool isAmrap = false; // "is_amrap", required
    bool isTimed = false; // "is_timed", required
    qint64 exerciseId = 0; // "exercise_id", number or decimal text; written as text
    QString exerciseType; // "exercise_type", required
    ExerciseData exerciseData; // "exercise_data", required
    std::optional<QString> blockName; // "block_name", none when absent or null

    ZAFI_JSON_RECORD(WorkoutExercise)
};

} // namespace zafi
