#pragma once
// What the session player shows: one of the phase announcement, the count-down before an
// exercise, the exercise, the completion summary, or (for a workout with nothing to play) a
// screen that says so and lets the user go back.
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/workout.h"

#include <variant>

namespace zafi {

struct WorkoutSessionShowPhase {
    qint64 seconds = 0;
    qint64 currentBlock = 0; // 1-based
    qint64 totalBlocks = 0;
    WorkoutBlock block;
    ZAFI_RECORD(WorkoutSessionShowPhase)
};

struct WorkoutSessionComingUp {
    qint64 seconds = 0;
    WorkoutExercise workoutExercise;
    Workout workout;
    qint64 currentNumberExercise = 0; // 1-based
    qint64 totalExercises = 0;
    ZAFI_RECORD(WorkoutSessionComingUp)
};

struct WorkoutSessionShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    qint64 movesToGo = 0;
    qint64 currentNumberExercise = 0; // 1-based
    qint64 totalExercises = 0;
    QString currentBlocName;
    ZAFI_RECORD(WorkoutSessionShowExercise)
};

struct WorkoutSessionComplete {
    qint64 seconds = 0;
    Workout workout;
    qint64 totalExercises = 0;
    ZAFI_RECORD(WorkoutSessionComplete)
};

// No block has both exercises and a positive repetition count: there is nothing to play.
struct WorkoutSessionNothingToPlay {
    Workout workout;
    ZAFI_RECORD(WorkoutSessionNothingToPlay)
};

using WorkoutSessionState = std::variant<WorkoutSessionShowPhase, WorkoutSessionComingUp, WorkoutSessionShowExercise,
                                         WorkoutSessionComplete, WorkoutSessionNothingToPlay>;

[[nodiscard]] QString toString(const WorkoutSessionState& state);

// The play order: every block in order, each played numberOfRepetitions times (none when 0 or
// less), each exercise a copy carrying its block's name.
[[nodiscard]] QList<WorkoutExercise> workoutPlayOrder(const Workout& workout);

// The position (from 0) of the first block of the workout named `blockName`; -1 when none is.
[[nodiscard]] qsizetype firstBlockNamed(const Workout& workout, const QString& blockName);

} // namespace zafi
