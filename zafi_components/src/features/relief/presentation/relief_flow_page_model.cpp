/*
 * Maps the state of one relief flow onto a screen and a page id. setReliefId() names watch() as
 * the step that listens to that id's controller; each value then goes to show(), which lets
 * screenFor() choose and signals only a real change.
 */
#include "zafi_components/src/features/relief/presentation/relief_flow_page_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/relief/application/relief_flow_controller.h"

namespace zafi {

void ReliefFlowPageModel::setReliefId(int id)
{
    setWatched(_reliefId, id, &ReliefFlowPageModel::reliefIdChanged, &ReliefFlowPageModel::watch);
}

void ReliefFlowPageModel::watch()
{
    _controller = container().listen(
        reliefFlowControllerProvider(_reliefId), [this](const state::AsyncValue<ReliefResponse>& v) { show(v); }, true);
}

ReliefFlowPageModel::Screen ReliefFlowPageModel::screenFor(const state::AsyncValue<ReliefResponse>& value)
{
    // A later request keeps the previous page as its previous value; it is not shown meanwhile.
    if (value.isLoading())
        return Loading;
    if (value.hasError())
        return Error;
    const ReliefResponse& response = value.value();
    // The end of the flow is tested before the page: no node is Success even without a page, while
    // a node without a page is Error.
    if (!response.nodeId)
        return Success;
    if (!response.page)
        return Error;
    switch (response.page->type) {
    case PageType::assessment: return Assessment;
    case PageType::prescription: return Prescription;
    case PageType::infographic: return Infographic;
    }
    return Error;
}

void ReliefFlowPageModel::show(const state::AsyncValue<ReliefResponse>& value)
{
    const Screen next = screenFor(value);
    int pageId = 0;
    if (next == Assessment || next == Prescription || next == Infographic)
        pageId = int(value.value().page->id);
    // Error without a failed request comes only after the node check in screenFor(), so nodeId is
    // set and can be read here.
    if (next == Error && !value.hasError())
        qCWarning(lcComponents) << "relief flow" << _reliefId << ": node" << *value.value().nodeId
                                << "came without a page; the flow cannot go on";
    else if (next == Error)
        qCDebug(lcComponents) << "relief flow" << _reliefId << "failed:" << value.errorMessage();
    // Two assessments can share a screen and differ only in page id, so both are compared. Screens
    // without a page count as id 0.
    if (next == _screen && pageId == _pageId)
        return;
    _screen = next;
    _pageId = pageId;
    emit changed();
}

} // namespace zafi
