#pragma once
// The pre-made sessions page's state: the recommended templates, then all templates, for the
// current user, grouped by the host's workout categories.
#include "zafi_components/src/features/workout/domain/workout_pregenerated_state.h"
#include "zafi_state/src/container.h"

namespace zafi {

class WorkoutPregeneratedController : public state::AsyncNotifier<WorkoutPregeneratedState> {
protected:
    QCoro::Task<WorkoutPregeneratedState> build() override;
};

// Built when the page first watches it, discarded when the page closes; new host categories or
// another user build it again.
inline const auto workoutPregeneratedControllerProvider =
    state::AsyncNotifierProvider<WorkoutPregeneratedController>::autoDispose("workoutPregeneratedControllerProvider");

// The template of the tile being built. It has no value of its own: every tile reads it from a
// scope that overrides it with that tile's template; reading it elsewhere throws.
extern const state::Provider<WorkoutTemplate> currentMiniWorkoutProvider;

} // namespace zafi
