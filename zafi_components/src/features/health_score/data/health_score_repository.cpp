/*
 * Sends the two health-score requests through fetchPayload, each with the user id as the "user_id"
 * query parameter. The score passes a parser of its own, which takes the single number out of the
 * result object, while the flags rely on fetchPayload's own conversion to the list type.
 */
#include "zafi_components/src/features/health_score/data/health_score_repository.h"

#include "zafi_components/src/features/health_score/domain/health_score_answer.h"
#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

// The id is taken by value and moved into the query, so the request does not depend on the
// caller's string staying alive.
QCoro::Task<qint64> HealthScoreRepository::getUserHealthScore(QString userId)
{
    // "movement_health_score" null or absent gives 0.
    return fetchPayload<Operation::getUserHealthScore, qint64>(
        &_container, {.query = http::QueryParameters{{QStringLiteral("user_id"), std::move(userId)}}},
        [](const json::value& result) { return HealthScoreResult::fromJson(result).movementHealthScore; });
}

QCoro::Task<QList<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(QString userId)
{
    return fetchPayload<Operation::getUserBodyFlags, QList<UserBodyFlag>>(
        &_container, {.query = http::QueryParameters{{QStringLiteral("user_id"), std::move(userId)}}});
}

// The repository is bound to the container that creates it and is handed out through its
// interface.
const state::Provider<std::shared_ptr<IHealthScoreRepository>> healthScoreRepositoryProvider =
    state::Provider<std::shared_ptr<IHealthScoreRepository>>::autoDispose(
        "healthScoreRepositoryProvider", [](state::Ref& ref) -> std::shared_ptr<IHealthScoreRepository> {
            return std::make_shared<HealthScoreRepository>(ref.container());
        });

} // namespace zafi
