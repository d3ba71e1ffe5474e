/*
 * Chooses between closing the current page and leaving the module, from the canPop() answer stored
 * in attached().
 */
#include "zafi_components/src/common_widgets/leave_action.h"

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/navigation/navigator.h"

namespace zafi {

void LeaveAction::setExitOnly(bool exitOnly)
{
    if (_exitOnly == exitOnly)
        return;
    _exitOnly = exitOnly;
    emit exitOnlyChanged();
}

void LeaveAction::attached()
{
    _couldPop = navigator().canPop();
    emit attachedChanged();
}

LeaveAction::Outcome LeaveAction::trigger()
{
    if (!isAttached())
        return Outcome::Nothing;
    // A pop that returns false falls through to exitSDK().
    if (!_exitOnly && _couldPop && navigator().pop())
        return Outcome::Popped;
    exitSDK(container());
    return Outcome::Exited;
}

} // namespace zafi
