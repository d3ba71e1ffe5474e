/*
 * Gives the five player states their field tables and one common text form, and flattens a workout
 * into the list of exercises to play. The tables use local entries, which name no JSON key. The
 * block name that workoutPlayOrder puts on an exercise can be handed to firstBlockNamed to get
 * back to a block's position.
 */
#include "zafi_components/src/features/workout/domain/workout_session_state.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
constexpr auto kPhase =
    record("WorkoutSessionState.showPhase", local("seconds", &WorkoutSessionShowPhase::seconds),
           local("currentBlock", &WorkoutSessionShowPhase::currentBlock),
           local("totalBlocks", &WorkoutSessionShowPhase::totalBlocks), local("block", &WorkoutSessionShowPhase::block));
constexpr auto kComingUp =
    record("WorkoutSessionState.comingUp", local("seconds", &WorkoutSessionComingUp::seconds),
           local("workoutExercise", &WorkoutSessionComingUp::workoutExercise), local("workout", &WorkoutSessionComingUp::workout),
           local("currentNumberExercise", &WorkoutSessionComingUp::currentNumberExercise),
           local("totalExercises", &WorkoutSessionComingUp::totalExercises));
constexpr auto kExercise =
    record("WorkoutSessionState.showExercise", local("workoutExercise", &WorkoutSessionShowExercise::workoutExercise),
           local("workout", &WorkoutSessionShowExercise::workout), local("movesToGo", &WorkoutSessionShowExercise::movesToGo),
           local("currentNumberExercise", &WorkoutSessionShowExercise::currentNumberExercise),
           local("totalExercises", &WorkoutSessionShowExercise::totalExercises),
           local("currentBlocName", &WorkoutSessionShowExercise::currentBlocName));
constexpr auto kComplete =
    record("WorkoutSessionState.sessionComplete", local("seconds", &WorkoutSessionComplete::seconds),
           local("workout", &WorkoutSessionComplete::workout), local("totalExercises", &WorkoutSessionComplete::totalExercises));
constexpr auto kNothing = record("WorkoutSessionState.nothingToPlay", local("workout", &WorkoutSessionNothingToPlay::workout));
} // namespace
ZAFI_DEFINE_RECORD(WorkoutSessionShowPhase, kPhase)
ZAFI_DEFINE_RECORD(WorkoutSessionComingUp, kComingUp)
ZAFI_DEFINE_RECORD(WorkoutSessionShowExercise, kExercise)
ZAFI_DEFINE_RECORD(WorkoutSessionComplete, kComplete)
ZAFI_DEFINE_RECORD(WorkoutSessionNothingToPlay, kNothing)

QString toString(const WorkoutSessionState& state)
{
    // The generic lambda calls toString of whichever struct is held, so a type added to the
    // variant needs that method too, or this no longer compiles.
    return std::visit([](const auto& s) { return s.toString(); }, state);
}

QList<WorkoutExercise> workoutPlayOrder(const Workout& workout)
{
    QList<WorkoutExercise> order;
    // The repetition loop encloses the exercise loop, so a block runs through completely before it
    // starts over: block A with x, y and 2 repetitions, then B with z and 1, give x, y, x, y, z.
    // The block's name replaces one the exercise already carried, and sets and reps do not
    // multiply entries.
    for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks)
        for (qint64 r = 0; r < block.numberOfRepetitions; ++r)
            for (const WorkoutExercise& e : block.workoutExercises)
                order.append(e.copyWith([&block](WorkoutExercise& c) { c.blockName = block.blockName; }));
    return order;
}

qsizetype firstBlockNamed(const Workout& workout, const QString& blockName)
{
    const QList<WorkoutBlock>& blocks = workout.workoutTemplateBody.workoutBlocks;
    // Names need not be unique: with "Main" at positions 1 and 3 the result is 1 for both. The
    // comparison is exact, including case.
    for (qsizetype i = 0; i < blocks.size(); ++i)
        if (blocks[i].blockName == blockName)
            return i;
    return -1;
}

} // namespace zafi
