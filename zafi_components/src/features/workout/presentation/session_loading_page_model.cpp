/*
 * Waits for the generated workout, then swaps this page for the overview, so that going back from
 * there skips the loading page.
 */
#include "zafi_components/src/features/workout/presentation/session_loading_page_model.h"

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

namespace zafi {

void SessionLoadingPageModel::attached()
{
    watch(buildrSessionLoadingControllerProvider, &SessionLoadingPageModel::present);
}

void SessionLoadingPageModel::present(const Workout&)
{
    // A further delivery must not queue a second replace: it would overwrite whatever route is on
    // top by then.
    if (_replaced)
        return;
    _replaced = true;
    // Not from inside the page's own construction or a state change: on the next turn.
    QMetaObject::invokeMethod(
        this, [this] { navigator().replace(SessionDetailsPage::route()); }, Qt::QueuedConnection);
}

void SessionLoadingPageModel::goBack()
{
    if (!isAttached())
        return;
    // With a single route on the stack pop() would do nothing.
    if (navigator().canPop())
        navigator().pop();
    else
        exitSDK(container());
}

} // namespace zafi
