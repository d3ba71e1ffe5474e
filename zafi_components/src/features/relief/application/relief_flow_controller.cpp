/*
 * Walks a relief flow page by page: build() asks for the first page from node 0, and
 * fetchNextPage() merges new answers and asks for the page after the current node. The state goes
 * from data to loading, with the old page kept, and then to data or an error. _newValues grows
 * over the flow and goes out whole with each request.
 */
#include "zafi_components/src/features/relief/application/relief_flow_controller.h"

#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/platform_providers.h"

#include <QJsonDocument>

namespace zafi {

QString reliefAnswerText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    case QMetaType::Double:
    case QMetaType::Float: {
        // QML hands whole numbers over as doubles: 3, not 3.0.
        const double d = value.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        // 17 significant digits are enough to read the same double back, at the price of a longer
        // text: 0.1 becomes 0.10000000000000001.
        return QString::number(d, 'g', 17);
    }
    default: return value.toString();
    }
}

QCoro::Task<ReliefResponse> ReliefFlowController::build()
{
    const std::shared_ptr<const ZafiApi> api = ref().read(apiClientProvider);
    const ReliefAnswers answers = _newValues;
    QCoro::Task<ReliefResponse> request = api->reliefResource().nextPage(answers, 0, arg());
    ReliefResponse first = co_await std::move(request);
    co_return first;
}

QCoro::Task<void> ReliefFlowController::fetchNextPage(QVariantMap values)
{
    const state::AsyncValue<ReliefResponse>& now = state();
    // Checked before the answers are merged, so an ignored call leaves _newValues as it was.
    if (_requesting || now.isLoading() || now.hasError() || !now.hasValue()) {
        qCDebug(lcComponents) << "relief flow" << arg() << ": next page asked for while none is shown; ignored";
        co_return;
    }
    const ReliefResponse current = now.value();
    if (!current.nodeId) {
        qCDebug(lcComponents) << "relief flow" << arg() << ": next page asked for after the end; ignored";
        co_return;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString answer = reliefAnswerText(it.value());
        // Replacing in place keeps the order in which the answers were first given: a=1, b=2
        // followed by a=3 gives a=3, b=2.
        auto same = std::find_if(_newValues.begin(), _newValues.end(), [&](const auto& e) { return e.first == it.key(); });
        if (same != _newValues.end())
            same->second = answer;
        else
            _newValues.append({it.key(), answer});
    }

    // The module may close while the request runs: this controller stays alive until the end,
    // and the container's life says whether its state may still be set.
    const std::shared_ptr<ReliefFlowController> self = shared_from_this();
    const state::LifeToken::Guard containerLife = ref().container().lifeGuard();
    const std::shared_ptr<const ZafiApi> api = ref().read(apiClientProvider);
    const ReliefAnswers answers = _newValues;
    const qint64 reliefId = arg();
    // Raised before setState(), whose listeners may call back in here, and lowered again before
    // the outcome is set, so that they can then ask for a further page.
    _requesting = true;
    setState(state::AsyncValue<ReliefResponse>::data(current).asLoading());

    // Held back until the life checks below have passed. A failed request becomes an error state
    // instead of an exception leaving the coroutine.
    std::optional<state::AsyncValue<ReliefResponse>> outcome;
    try {
        QCoro::Task<ReliefResponse> request = api->reliefResource().nextPage(answers, *current.nodeId, reliefId);
        ReliefResponse next = co_await std::move(request);
        outcome.emplace(state::AsyncValue<ReliefResponse>::data(std::move(next)));
    } catch (...) {
        outcome.emplace(state::AsyncValue<ReliefResponse>::fromError(std::current_exception()));
    }
    _requesting = false;
    // The container's guard is asked first, so ref() is not used once the container is gone.
    if (!containerLife.alive() || !ref().mounted()) {
        qCDebug(lcComponents) << "relief flow" << reliefId << ": the module closed before the next page came";
        co_return;
    }
    setState(std::move(*outcome));
}

const ReliefFlowControllerFamily reliefFlowControllerProvider =
    state::AsyncNotifierProvider<ReliefFlowController>::keepAliveFamily("reliefFlowControllerProvider");

} // namespace zafi
