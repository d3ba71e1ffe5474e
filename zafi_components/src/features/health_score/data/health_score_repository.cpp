/*
 * Makes each of the two requests one fetchPayload call, given the path, the user id as the query
 * parameter, an error label and a function that turns the result JSON into the returned type. The
 * provider at the end builds the repository on the container, which the calls hand to
 * fetchPayload.
 */
#include "zafi_components/src/features/health_score/data/health_score_repository.h"

#include "zafi_components/src/features/health_score/domain/health_score_answer.h"
#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

QCoro::Task<qint64> HealthScoreRepository::getUserHealthScore(QString userId)
{
    // "movement_health_score" null or absent gives 0.
    return fetchPayload<qint64>(
        &_container, QStringLiteral("/api/v1/movement_health/score"), {{QStringLiteral("user_id"), std::move(userId)}},
        QStringLiteral("Error getUserHealthScore"),
        [](const json::value& result) { return HealthScoreResult::fromJson(result).movementHealthScore; });
}

QCoro::Task<QList<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(QString userId)
{
    return fetchPayload<QList<UserBodyFlag>>(
        &_container, QStringLiteral("/api/v1/body_segments/user_body_flags"), {{QStringLiteral("user_id"), std::move(userId)}},
        QStringLiteral("Error getUserBodyFlags"), [](const json::value& result) { return readJsonList<UserBodyFlag>(result); });
}

const state::Provider<std::shared_ptr<IHealthScoreRepository>> healthScoreRepositoryProvider =
    state::Provider<std::shared_ptr<IHealthScoreRepository>>::autoDispose(
        "healthScoreRepositoryProvider", [](state::Ref& ref) -> std::shared_ptr<IHealthScoreRepository> {
            // The repository gets the container and not the ref: it looks up the request client at
            // each call, so nothing is watched here.
            return std::make_shared<HealthScoreRepository>(ref.container());
        });

} // namespace zafi
