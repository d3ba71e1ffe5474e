/*
 * Steps through a flat list of exercises and publishes a player state for each move. The index,
 * the current exercise and the current block describe one position and have to change together: a
 * move sets the index and exercise, findCurrentBlock derives the block from the exercise's block
 * name, and a show method then builds the state from them. With no exercises, build() publishes
 * the nothing-to-play state, and the moving and showing methods return without effect.
 */
#include "zafi_components/src/features/workout/application/workout_session_controller.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/persistence/usage_data_manager.h"

namespace zafi {

WorkoutSessionState WorkoutSessionController::build()
{
    // Read, not watched, so a later change of the loaded workout does not throw the player back to
    // the start.
    const state::AsyncValue<Workout> loaded = ref().read(buildrSessionLoadingControllerProvider);
    _workout = loaded.hasValue() ? loaded.value() : Workout{};
    const QList<WorkoutBlock>& blocks = _workout.workoutTemplateBody.workoutBlocks;
    _totalBlocks = blocks.size();
    // playable() tests this list, so it must be filled before the check below.
    _workoutExercises = workoutPlayOrder(_workout);
    _currentExerciseIndex = 0;
    _currentNumberBlock = 1;
    if (!playable()) {
        qCDebug(lcComponents) << "workout" << _workout.id << "has nothing to play";
        return WorkoutSessionNothingToPlay{.workout = _workout};
    }
    _currentWorkoutBloc = blocks.first();
    _currentExercise = _workoutExercises.first();
    return WorkoutSessionShowPhase{
        .seconds = kSeconds, .currentBlock = 1, .totalBlocks = _totalBlocks, .block = _currentWorkoutBloc};
}

void WorkoutSessionController::findCurrentBlock()
{
    const qsizetype i = firstBlockNamed(_workout, _currentExercise.blockName.value_or(QString()));
    if (i < 0)
        return; // every exercise of the play order carries the name of a block
    // The index counts from 0 and the number shown from 1: the block at index 2 is block 3.
    _currentNumberBlock = i + 1;
    _currentWorkoutBloc = _workout.workoutTemplateBody.workoutBlocks[i];
}

void WorkoutSessionController::setNextExercise()
{
    // With 7 exercises the last index is 6, and 6 + 1 >= 7 stops the move.
    if (!playable() || _currentExerciseIndex + 1 >= _workoutExercises.size())
        return;
    const WorkoutExercise& next = _workoutExercises[_currentExerciseIndex + 1];
    // Must be compared before _currentExercise is overwritten, or the names would always match.
    // Only names are compared, so neighbouring exercises under the same block name get the
    // count-down, not a phase.
    const bool blockChanged = next.blockName != _currentExercise.blockName;
    _currentExercise = next;
    ++_currentExerciseIndex;
    findCurrentBlock();
    if (blockChanged)
        showPhase();
    else
        showComingUp();
}

void WorkoutSessionController::setPreviousExercise()
{
    if (!playable() || _currentExerciseIndex - 1 < 0)
        return;
    --_currentExerciseIndex;
    _currentExercise = _workoutExercises[_currentExerciseIndex];
    // Stepping back can cross into an earlier block. No phase is shown for it, but showExercise
    // publishes the block's name and needs it up to date.
    findCurrentBlock();
    showExercise();
}

void WorkoutSessionController::showPhase()
{
    if (!playable())
        return;
    setState(WorkoutSessionShowPhase{
        .seconds = kSeconds, .currentBlock = _currentNumberBlock, .totalBlocks = _totalBlocks, .block = _currentWorkoutBloc});
}

void WorkoutSessionController::showComingUp()
{
    if (!playable())
        return;
    setState(WorkoutSessionComingUp{.seconds = kSeconds,
                                    .workoutExercise = _currentExercise,
                                    .workout = _workout,
                                    .currentNumberExercise = currentNumberExercise(),
                                    .totalExercises = totalExercises()});
}

void WorkoutSessionController::showExercise()
{
    if (!playable())
        return;
    // At index 2 of 10 exercises this publishes number 3, with 7 moves to go.
    setState(WorkoutSessionShowExercise{.workoutExercise = _currentExercise,
                                        .workout = _workout,
                                        .movesToGo = movesToGo(),
                                        .currentNumberExercise = currentNumberExercise(),
                                        .totalExercises = totalExercises(),
                                        .currentBlocName = _currentWorkoutBloc.blockName});
}

void WorkoutSessionController::showSuccess()
{
    // Also keeps a workout with nothing to play from being counted as completed.
    if (!playable())
        return;
    setState(WorkoutSessionComplete{.seconds = kSeconds, .workout = _workout, .totalExercises = totalExercises()});
    ref().container().notifier(usageDataManagerProvider).incrementWorkoutsCompleted();
}

} // namespace zafi
