/*
 * Builds the whole page state in one go: the host's categories are read first, then the
 * recommended templates and the full list are fetched, and the grouping rule joins the three.
 * Categories, user id and repository are all watched before the first suspension, and the page
 * gets no partial result in between.
 */
#include "zafi_components/src/features/workout/application/workout_pregenerated_controller.h"

#include "zafi_components/src/features/workout/data/workout_repository.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

#include <stdexcept>

namespace zafi {

const state::Provider<WorkoutTemplate> currentMiniWorkoutProvider =
    state::Provider<WorkoutTemplate>::autoDispose("currentMiniWorkoutProvider", [](state::Ref&) -> WorkoutTemplate {
        throw std::logic_error("currentMiniWorkoutProvider is read outside a workout tile's scope");
    });

QCoro::Task<WorkoutPregeneratedState> WorkoutPregeneratedController::build()
{
    state::Ref& buildRef = ref();
    // An empty optional means the host gave no categories; that becomes an empty list and is not
    // an error.
    const std::optional<json::array> hostCategories =
        buildRef.watch(moduleKeysManagerProvider.select(&ModuleKeys::workoutCategories));
    // A category that does not read fails the whole state, like a failed request.
    const QList<WorkoutCategory> categories =
        hostCategories ? readJsonList<WorkoutCategory>(json::value(*hostCategories)) : QList<WorkoutCategory>{};
    const QString userId = buildRef.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const std::shared_ptr<IWorkoutRepository> repository = buildRef.watch(workoutRepositoryProvider);
    QCoro::Task<QList<WorkoutTemplate>> recommendedRequest =
        repository->getPregeneratedWorkouts(userId, QStringLiteral("recommended"));
    QList<WorkoutTemplate> recommended = co_await std::move(recommendedRequest);
    // Sent only after the recommended list has arrived. If that request throws, this one is not
    // made and the state fails as a whole.
    QCoro::Task<QList<WorkoutTemplate>> allRequest = repository->getPregeneratedWorkouts(userId);
    QList<WorkoutTemplate> all = co_await std::move(allRequest);
    WorkoutPregeneratedState grouped = groupPregeneratedWorkouts(std::move(recommended), std::move(all), categories);
    co_return grouped;
}

} // namespace zafi
