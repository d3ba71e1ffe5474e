/*
 * Turns each call's arguments into a path key and query parameters and hands them to fetchPayload,
 * whose template arguments name the operation and the record type to read. The methods are not
 * coroutines themselves: they return the task that fetchPayload gives them.
 */
#include "zafi_components/src/features/workout/data/workout_repository.h"

#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

QCoro::Task<QList<Equipment>> WorkoutRepository::fetchEquipment()
{
    return fetchPayload<Operation::fetchEquipment, QList<Equipment>>(&_container);
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes()
{
    return fetchPayload<Operation::fetchTemplateAttributes, TemplateAttributes>(&_container);
}

QCoro::Task<Workout> WorkoutRepository::getWorkoutFromAttributes(http::QueryParameters queryParameters)
{
    return fetchPayload<Operation::getWorkoutFromAttributes, Workout>(&_container, {.query = std::move(queryParameters)});
}

QCoro::Task<QList<WorkoutTemplate>> WorkoutRepository::getPregeneratedWorkouts(QString userId, std::optional<QString> tags)
{
    http::QueryParameters query{{QStringLiteral("user_id"), std::move(userId)}};
    // Without a value the key is left out; a present but empty string still sends "tags".
    if (tags)
        query.append({QStringLiteral("tags"), std::move(*tags)});
    return fetchPayload<Operation::getPregeneratedWorkouts, QList<WorkoutTemplate>>(&_container, {.query = std::move(query)});
}

QCoro::Task<Workout> WorkoutRepository::getWorkout(QString userId, qint64 templateId)
{
    // The template id goes into the path and the user into the query: 12 and "7" give
    // ".../workout_templates/12/generate_workout?user_id=7".
    return fetchPayload<Operation::getWorkout, Workout>(
        &_container, {.key = templateId, .query = http::QueryParameters{{QStringLiteral("user_id"), std::move(userId)}}});
}

const state::Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider =
    state::Provider<std::shared_ptr<IWorkoutRepository>>::keepAlive(
        "workoutRepositoryProvider", [](state::Ref& ref) -> std::shared_ptr<IWorkoutRepository> {
            return std::make_shared<WorkoutRepository>(ref.container());
        });

} // namespace zafi
