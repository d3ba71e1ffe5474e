/*
 * Fetches the score and then the body flags for the current user id and publishes both as one
 * state. build() also keeps the full and the shortened flag list in members, and setList() later
 * swaps one for the other without another request, so it has an effect only once a build has
 * delivered data.
 */
#include "zafi_components/src/features/health_score/application/health_score_controller.h"

#include "zafi_components/src/features/health_score/data/health_score_repository.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

QCoro::Task<HealthScoreState> HealthScoreController::build()
{
    // Held across both awaits, so that the mounted() check further down asks about this build and
    // not about one that replaced it.
    state::Ref& buildRef = ref();
    const QString userId = buildRef.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const std::shared_ptr<IHealthScoreRepository> repository = buildRef.watch(healthScoreRepositoryProvider);
    QCoro::Task<qint64> scoreRequest = repository->getUserHealthScore(userId);
    const qint64 score = co_await std::move(scoreRequest);
    QCoro::Task<QList<UserBodyFlag>> flagsRequest = repository->getUserBodyFlags(userId);
    const QList<UserBodyFlag> flags = co_await std::move(flagsRequest);
    // A build superseded meanwhile (a new user id) must not overwrite the newer lists; its
    // result is dropped anyway.
    HealthScoreState next;
    if (!buildRef.mounted())
        co_return next;
    _originalUserBodyFlags = flags;
    _shortList = shortBodyFlagList(flags);
    next = HealthScoreState{.score = score, .userBodyFlags = _shortList, .totalBodyFlags = flags.size()};
    co_return next;
}

void HealthScoreController::setList(bool showAll)
{
    const HealthScoreState* current = state().valuePtr();
    if (!current || state().isLoading() || state().hasError())
        return;
    // The total is carried over, not counted from the list shown: with 7 flags the short list
    // holds 3 while totalBodyFlags stays 7.
    const HealthScoreState next{.score = current->score,
                                .userBodyFlags = showAll ? _originalUserBodyFlags : _shortList,
                                .totalBodyFlags = current->totalBodyFlags};
    setState(state::AsyncValue<HealthScoreState>::data(next));
}

} // namespace zafi
