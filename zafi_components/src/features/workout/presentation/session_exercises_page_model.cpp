/*
 * Presents the state of the session player to its view. It keeps a copy of the controller's latest
 * state, and the getters pick their values out of the alternative it holds, with an empty or zero
 * result for the others. Actions go the other way: they check that the model is attached, the
 * session steps also that the expected view is showing, and then call the controller or the
 * navigator. The controller's new state comes back through show().
 */
#include "zafi_components/src/features/workout/presentation/session_exercises_page_model.h"

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/features/workout/application/workout_session_controller.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

namespace {
// exercise() and workout() return references, so their empty results need objects that outlive the
// call; a temporary would dangle.
const WorkoutExercise kNoExercise;
const Workout kNoWorkout;
} // namespace

void SessionExercisesPageModel::attached()
{
    _controller = container().listen(workoutSessionControllerProvider, [this](const WorkoutSessionState& s) { show(s); });
    show(container().read(workoutSessionControllerProvider));
}

void SessionExercisesPageModel::show(const WorkoutSessionState& state)
{
    _state = state;
    // Goes up with every state shown, so two states of the same kind still have different keys
    // although view() does not change.
    ++_stateKey;
    emit changed();
}

SessionExercisesPageModel::View SessionExercisesPageModel::view() const
{
    // The View values must follow the order of the alternatives in WorkoutSessionState, from 0 for
    // the phase announcement to 4 for nothing to play. Reordering only one of them would select
    // the wrong view.
    return View(_state.index());
}

const WorkoutExercise& SessionExercisesPageModel::exercise() const
{
    if (const auto* s = std::get_if<WorkoutSessionComingUp>(&_state))
        return s->workoutExercise;
    if (const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state))
        return s->workoutExercise;
    return kNoExercise;
}

const Workout& SessionExercisesPageModel::workout() const
{
    if (const auto* s = std::get_if<WorkoutSessionComingUp>(&_state))
        return s->workout;
    if (const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state))
        return s->workout;
    if (const auto* s = std::get_if<WorkoutSessionComplete>(&_state))
        return s->workout;
    if (const auto* s = std::get_if<WorkoutSessionNothingToPlay>(&_state))
        return s->workout;
    // Reached for the phase announcement, which carries its block but no workout.
    return kNoWorkout;
}

int SessionExercisesPageModel::countdownSeconds() const
{
    // One second is added to the state's count, so 5 seconds give a preset of 6. The exercise view
    // gets 0 here because its own model times it.
    if (const auto* s = std::get_if<WorkoutSessionShowPhase>(&_state))
        return int(s->seconds) + 1;
    if (const auto* s = std::get_if<WorkoutSessionComingUp>(&_state))
        return int(s->seconds) + 1;
    return 0;
}

QString SessionExercisesPageModel::phaseText() const
{
    const auto* s = std::get_if<WorkoutSessionShowPhase>(&_state);
    return s ? toTitleCase(tr("Phase %1 / %2").arg(s->currentBlock).arg(s->totalBlocks)) : QString();
}

QString SessionExercisesPageModel::blockName() const
{
    const auto* s = std::get_if<WorkoutSessionShowPhase>(&_state);
    return s ? toTitleCase(s->block.blockName) : QString();
}

QString SessionExercisesPageModel::comingUpLabel() const
{
    const auto* s = std::get_if<WorkoutSessionComingUp>(&_state);
    if (!s)
        return {};
    // The number is 1-based, so only the first exercise says "get ready". Upper case is applied
    // after translation.
    return (s->currentNumberExercise == 1 ? tr("get ready") : tr("take a rest")).toUpper();
}

QString SessionExercisesPageModel::moveText() const
{
    const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state);
    if (!s)
        return {};
    // movesToGo is 0 on the final exercise, the same test by which exerciseEnded() finishes the
    // session. Before that, the second of six reads "Move 2 of 6".
    if (s->movesToGo == 0)
        return tr("Last move");
    return tr("Move %1 of %2").arg(s->currentNumberExercise).arg(s->totalExercises);
}

QString SessionExercisesPageModel::currentBlocName() const
{
    const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state);
    return s ? s->currentBlocName.toUpper() : QString();
}

QStringList SessionExercisesPageModel::cues() const
{
    return exercise().exerciseData.getExerciseCues();
}

bool SessionExercisesPageModel::canGoBack() const
{
    const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state);
    // Also false outside the exercise view, so previousExercise() needs no state check of its own.
    return s && s->currentNumberExercise != 1;
}

QString SessionExercisesPageModel::workoutName() const
{
    return toTitleCase(workout().workoutTemplateBody.workoutName);
}

QString SessionExercisesPageModel::durationText() const
{
    return minutesShort(workout().workoutTemplateBody.workoutDuration);
}

QString SessionExercisesPageModel::totalExercisesText() const
{
    const auto* s = std::get_if<WorkoutSessionComplete>(&_state);
    return s ? QString::number(s->totalExercises) : QString();
}

void SessionExercisesPageModel::phaseBack()
{
    const auto* s = std::get_if<WorkoutSessionShowPhase>(&_state);
    if (!isAttached() || !s)
        return;
    // Back on the first phase closes the player; from the second phase on it asks for the previous
    // exercise.
    if (s->currentBlock == 1)
        navigator().pop();
    else
        container().notifier(workoutSessionControllerProvider).setPreviousExercise();
}

void SessionExercisesPageModel::showComingUp()
{
    // Works only while the phase is showing, so a count-down that ends after the state has moved
    // on cannot advance the session again.
    if (isAttached() && std::holds_alternative<WorkoutSessionShowPhase>(_state))
        container().notifier(workoutSessionControllerProvider).showComingUp();
}

void SessionExercisesPageModel::comingUpBack()
{
    const auto* s = std::get_if<WorkoutSessionComingUp>(&_state);
    if (!isAttached() || !s)
        return;
    WorkoutSessionController& controller = container().notifier(workoutSessionControllerProvider);
    // Before the first exercise there is no earlier one, so back returns to the phase
    // announcement.
    if (s->currentNumberExercise == 1)
        controller.showPhase();
    else
        controller.setPreviousExercise();
}

void SessionExercisesPageModel::showExercise()
{
    if (isAttached() && std::holds_alternative<WorkoutSessionComingUp>(_state))
        container().notifier(workoutSessionControllerProvider).showExercise();
}

void SessionExercisesPageModel::exerciseEnded()
{
    const auto* s = std::get_if<WorkoutSessionShowExercise>(&_state);
    if (!isAttached() || !s)
        return;
    WorkoutSessionController& controller = container().notifier(workoutSessionControllerProvider);
    // The pointer refers into _state, which show() can replace during the controller call, so read
    // it before the call and not after.
    if (s->movesToGo != 0)
        controller.setNextExercise();
    else
        controller.showSuccess();
}

void SessionExercisesPageModel::previousExercise()
{
    if (isAttached() && canGoBack())
        container().notifier(workoutSessionControllerProvider).setPreviousExercise();
}

void SessionExercisesPageModel::leave()
{
    if (isAttached())
        navigator().pop();
}

void SessionExercisesPageModel::close()
{
    if (!isAttached())
        return;
    // Closes two levels, the player and then the page below it. When nothing below can be popped,
    // the whole SDK is left instead.
    navigator().pop();
    if (navigator().canPop())
        navigator().pop();
    else
        exitSDK(container());
}

} // namespace zafi
