#pragma once
// The two health-score requests, through the request client of the moment. Every failure
// reaches the caller as GeneralError (zafi_components/src/services/request_envelope.h).
#include "zafi_components/src/features/health_score/domain/user_body_flag.h"
#include "zafi_state/src/core.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace zafi {

class IHealthScoreRepository {
public:
    virtual ~IHealthScoreRepository() = default;
    // GET "/api/v1/movement_health/score?user_id=<userId>": the score, 0 when the backend has
    // none.
    [[nodiscard]] virtual QCoro::Task<qint64> getUserHealthScore(QString userId) = 0;
    // GET "/api/v1/body_segments/user_body_flags?user_id=<userId>": the flags in display order.
    [[nodiscard]] virtual QCoro::Task<QList<UserBodyFlag>> getUserBodyFlags(QString userId) = 0;
};

class HealthScoreRepository final : public IHealthScoreRepository {
public:
    // `container` is where the request client is read at the start of every call; it owns
    // this repository (through healthScoreRepositoryProvider), so it outlives it.
    explicit HealthScoreRepository(state::Container& container) : _container(container) { }

    QCoro::Task<qint64> getUserHealthScore(QString userId) override;
    QCoro::Task<QList<UserBodyFlag>> getUserBodyFlags(QString userId) override;

private:
    state::Container& _container;
};

// Created on demand, discarded when unused.
extern const state::Provider<std::shared_ptr<IHealthScoreRepository>> healthScoreRepositoryProvider;

} // namespace zafi
