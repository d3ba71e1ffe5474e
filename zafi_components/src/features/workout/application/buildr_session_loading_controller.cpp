/*
 * Makes the workout in a single build: it gathers the template id, the builder's answers and the
 * user id, waits out the minimum time, and then sends one request. The inputs are taken before the
 * wait, so the request matches what was chosen when loading began. The exercise count is derived
 * from the finished workout by a provider that watches it.
 */
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"

#include "zafi_components/src/features/workout/application/buildr_session_input_controller.h"
#include "zafi_components/src/features/workout/data/workout_repository.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

#include <QCoroTimer>

namespace zafi {

qint64 totalWorkoutExercisesCount(const Workout& workout)
{
    qint64 count = 0;
    // Blocks of 3 and 4 exercises give 7, even when one of them is played several times.
    for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks)
        count += block.workoutExercises.size();
    return count;
}

const state::Provider<qint64> totalWorkoutExercisesCountProvider =
    state::Provider<qint64>::autoDispose("totalWorkoutExercisesCountProvider", [](state::Ref& ref) -> qint64 {
        const state::AsyncValue<Workout> workout = ref.watch(buildrSessionLoadingControllerProvider);
        // A state that carries an error counts 0 even if it still holds a workout.
        return workout.hasValue() && !workout.hasError() ? totalWorkoutExercisesCount(workout.value()) : 0;
    });

QCoro::Task<Workout> BuildrSessionLoadingController::build()
{
    state::Ref& buildRef = ref();
    const std::optional<int> templateId = buildRef.watch(selectedWorkoutIdProvider);
    // The builder's answers are read once, and only when a builder is open: reading would
    // otherwise make (and load) one.
    http::QueryParameters selected, selectedEquipment;
    state::Container& container = buildRef.container();
    const bool builderOpen = container.exists(buildrSessionInputControllerProvider);
    if (builderOpen) {
        const BuildrSessionInputController& builder = container.notifier(buildrSessionInputControllerProvider);
        selected = builder.selected();
        selectedEquipment = builder.selectedEquipment();
    }
    const QString userId = buildRef.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const http::QueryParameters query = workoutFromAttributesQuery(selected, userId, selectedEquipment);
    const std::shared_ptr<IWorkoutRepository> repository = buildRef.watch(workoutRepositoryProvider);
    const std::chrono::milliseconds minimum = buildRef.read(sessionLoadingMinimumProvider);
    // The wait runs before the request, not beside it, so the two add up: with 2000 ms and an
    // answer that takes 700 ms, the page loads for about 2.7 s.
    co_await QCoro::sleepFor(minimum);
    // Superseded meanwhile (another user or template): this build's result is dropped.
    if (!buildRef.mounted()) {
        // Leaving here sends no request and does not reach the invalidate below, so the builder
        // keeps its answers for the build that took over.
        Workout dropped;
        co_return dropped;
    }
    // The builder starts again, empty and freshly loaded, the next time it is shown.
    if (container.exists(buildrSessionInputControllerProvider))
        container.invalidate(buildrSessionInputControllerProvider);
    // A selected template wins over the builder's answers; the query built above then goes unused.
    if (templateId) {
        QCoro::Task<Workout> request = repository->getWorkout(userId, *templateId);
        Workout workout = co_await std::move(request);
        co_return workout;
    }
    // The query still holds the answers although the builder was reset above, because it was put
    // together before the wait.
    QCoro::Task<Workout> request = repository->getWorkoutFromAttributes(query);
    Workout workout = co_await std::move(request);
    co_return workout;
}

} // namespace zafi
