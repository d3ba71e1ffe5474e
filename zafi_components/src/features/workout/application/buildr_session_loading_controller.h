#pragma once
// Generates the workout of a session: the selected pre-made template's, or, with none selected,
// one from the session builder's answers. The loading page shows at least kMinimumLoading.
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_state/src/container.h"

#include <chrono>

namespace zafi {

class BuildrSessionLoadingController : public state::AsyncNotifier<Workout> {
protected:
    QCoro::Task<Workout> build() override;
};

// Lives while the loading page, the overview or the player watches it; generated afresh after
// being discarded, or when the selected id or the user id changes.
inline const auto buildrSessionLoadingControllerProvider =
    state::AsyncNotifierProvider<BuildrSessionLoadingController>::autoDispose("buildrSessionLoadingControllerProvider");

// How long the loading page is shown at least (2 s; tests shorten it).
inline constexpr std::chrono::milliseconds kMinimumSessionLoading{2000};
inline const auto sessionLoadingMinimumProvider = state::Provider<std::chrono::milliseconds>::keepAlive(
    "sessionLoadingMinimumProvider", [](state::Ref&) { return kMinimumSessionLoading; });

// The overview's exercise count: the exercises of every block of the loaded workout, each
// block counted once whatever its repetitions; 0 while no workout is loaded.
[[nodiscard]] qint64 totalWorkoutExercisesCount(const Workout& workout);
extern const state::Provider<qint64> totalWorkoutExercisesCountProvider;

} // namespace zafi
