/*
 * Turns each operation into one fetchPayload call made of a path, query parameters, an error text
 * and a reader that makes records of the result. The methods are not coroutines themselves; they
 * return fetchPayload's task as it is, so failures reach the caller through that task. The
 * provider at the end makes the one repository that the controllers share.
 */
#include "zafi_components/src/features/workout/data/workout_repository.h"

#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

// Each operation hands its request to fetchPayload, which copies what it needs: nothing here is
// touched once the request is on its way.

QCoro::Task<QList<Equipment>> WorkoutRepository::fetchEquipment()
{
    // The reader captures nothing, so it can run after this method has returned. The empty braces
    // mean that no query parameters are sent.
    return fetchPayload<QList<Equipment>>(&_container, QStringLiteral("/api/v1/exercises/equipment"), {},
                                          QStringLiteral("Error fetchEquipment"),
                                          [](const json::value& result) { return readJsonList<Equipment>(result); });
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes()
{
    return fetchPayload<TemplateAttributes>(&_container, QStringLiteral("/api/v1/workout_templates/attributes"), {},
                                            QStringLiteral("Error fetchTemplateAttributes"),
                                            [](const json::value& result) { return TemplateAttributes::fromJson(result); });
}

QCoro::Task<Workout> WorkoutRepository::getWorkoutFromAttributes(http::QueryParameters queryParameters)
{
    // The caller's parameters go out as they are; the user id is not added here, unlike in the two
    // operations below, so the caller has to include what the request needs.
    return fetchPayload<Workout>(&_container, QStringLiteral("/api/v1/workout_templates/generate_workout_from_attributes"),
                                 std::move(queryParameters), QStringLiteral("Error getWorkoutFromAttributes"),
                                 [](const json::value& result) { return Workout::fromJson(result); });
}

QCoro::Task<QList<WorkoutTemplate>> WorkoutRepository::getPregeneratedWorkouts(QString userId, std::optional<QString> tags)
{
    // Without tags the parameter is left out, not sent empty. User 7 with "recommended" gives
    // user_id=7&tags=recommended; without tags it is user_id=7 alone.
    http::QueryParameters query{{QStringLiteral("user_id"), std::move(userId)}};
    if (tags)
        query.append({QStringLiteral("tags"), std::move(*tags)});
    return fetchPayload<QList<WorkoutTemplate>>(&_container, QStringLiteral("/api/v1/workout_templates/list"), std::move(query),
                                                QStringLiteral("Error getPregeneratedWorkouts"),
                                                [](const json::value& result) { return readJsonList<WorkoutTemplate>(result); });
}

QCoro::Task<Workout> WorkoutRepository::getWorkout(QString userId, qint64 templateId)
{
    // The template id goes into the path and the user into the query: template 42 is asked for at
    // /api/v1/workout_templates/42/generate_workout.
    return fetchPayload<Workout>(&_container,
                                 QStringLiteral("/api/v1/workout_templates/") + QString::number(templateId) +
                                     QStringLiteral("/generate_workout"),
                                 {{QStringLiteral("user_id"), std::move(userId)}}, QStringLiteral("Error getWorkout"),
                                 [](const json::value& result) { return Workout::fromJson(result); });
}

const state::Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider =
    state::Provider<std::shared_ptr<IWorkoutRepository>>::keepAlive(
        "workoutRepositoryProvider", [](state::Ref& ref) -> std::shared_ptr<IWorkoutRepository> {
            // The repository is given the container, not a request client, so it can stay the same
            // object while the client is replaced; the next operation then uses the new one.
            return std::make_shared<WorkoutRepository>(ref.container());
        });

} // namespace zafi
