#pragma once
// Plays a generated workout: lays its blocks out into one play order, keeps the position in it
// and publishes what the player shows. The player's count-downs and buttons drive it; it holds
// no timer.
#include "zafi_components/src/features/workout/domain/workout_session_state.h"
#include "zafi_state/src/container.h"

namespace zafi {

class WorkoutSessionController : public state::Notifier<WorkoutSessionState> {
public:
    // One exercise on: the phase of a new block, or the count-down before the next exercise of
    // the same block. Nothing on the last exercise.
    void setNextExercise();
    // One exercise back, straight to the exercise. Nothing on the first.
    void setPreviousExercise();
    void showPhase();
    void showComingUp();
    void showExercise();
    // The completion summary; counts a completed workout each time.
    void showSuccess();

    [[nodiscard]] const QList<WorkoutExercise>& workoutExercises() const noexcept { return _workoutExercises; }
    [[nodiscard]] qint64 currentNumberBlock() const noexcept { return _currentNumberBlock; }
    [[nodiscard]] qint64 currentNumberExercise() const noexcept { return _currentExerciseIndex + 1; }
    [[nodiscard]] qint64 movesToGo() const noexcept { return totalExercises() - currentNumberExercise(); }
    [[nodiscard]] qint64 totalExercises() const noexcept { return _workoutExercises.size(); }

    static constexpr qint64 kSeconds = 5;

protected:
    // Takes the loading controller's workout once.
    WorkoutSessionState build() override;

private:
    [[nodiscard]] bool playable() const noexcept { return !_workoutExercises.isEmpty(); }
    void findCurrentBlock();

    Workout _workout;
    qint64 _totalBlocks = 0;
    QList<WorkoutExercise> _workoutExercises;
    qsizetype _currentExerciseIndex = 0;
    qint64 _currentNumberBlock = 1;
    WorkoutExercise _currentExercise;
    WorkoutBlock _currentWorkoutBloc;
};

// Lives while the player page watches it; opening the player again starts from the first phase.
inline const auto workoutSessionControllerProvider =
    state::NotifierProvider<WorkoutSessionController>::autoDispose("workoutSessionControllerProvider");

} // namespace zafi
