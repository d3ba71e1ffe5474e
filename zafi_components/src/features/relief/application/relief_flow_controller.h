#pragma once
// The relief flow of one relief id: the page the backend chose for now, and every answer given
// in the flow so far. The backend decides the next page from the current node and the answers.
//
// Kept for the life of the module: leaving the flow and opening it again shows the page where
// the user left off (also an error, or the end), and later requests still carry every earlier
// answer.
#include "zafi_api/src/models/relief/relief_response.h"
#include "zafi_api/src/resources/relief_resource.h"
#include "zafi_state/src/container.h"

#include <QVariantMap>

#include <memory>

namespace zafi {

// The text an answer travels as: a text as it is, a number in decimal, a map or list (the two
// sides of an answer) as compact JSON.
[[nodiscard]] QString reliefAnswerText(const QVariant& value);

class ReliefFlowController : public state::FamilyAsyncNotifier<ReliefResponse, qint64>,
                             public std::enable_shared_from_this<ReliefFlowController> {
public:
    // Merges `values` into the collected answers (keys and values as text; a later answer to
    // the same assessment replaces the earlier one), shows loading while keeping the current
    // response as the previous value, and asks for the page after the current node with all
    // collected answers. Ignored while a request is on its way, and when no page is shown (an
    // error, or the flow has ended).
    QCoro::Task<void> fetchNextPage(QVariantMap values = {});

    // Every answer of the flow so far, in the order first given.
    [[nodiscard]] const ReliefAnswers& newValues() const noexcept { return _newValues; }

protected:
    // The first page: current node 0 with the answers collected so far.
    QCoro::Task<ReliefResponse> build() override;

private:
    ReliefAnswers _newValues;
    bool _requesting = false;
};

using ReliefFlowControllerFamily = state::Family<state::AsyncNotifierProvider<ReliefFlowController>, qint64>;
// One controller per relief id, never discarded.
extern const ReliefFlowControllerFamily reliefFlowControllerProvider;

} // namespace zafi
