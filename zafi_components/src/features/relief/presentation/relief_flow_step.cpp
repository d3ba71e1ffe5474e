#include "zafi_components/src/features/relief/presentation/relief_flow_step.h"

#include "zafi_components/src/features/relief/application/relief_flow_controller.h"

namespace zafi {

void ReliefFlowStep::fetchNextPage(const QVariantMap& values)
{
    if (!isAttached())
        return;
    // Runs on by itself; the controller's state reports how it ends.
    [[maybe_unused]] QCoro::Task<void> asking =
        container().notifier(reliefFlowControllerProvider(_reliefId)).fetchNextPage(values);
}

} // namespace zafi
