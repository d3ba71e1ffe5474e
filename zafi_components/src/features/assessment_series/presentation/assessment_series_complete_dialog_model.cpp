/*
 * Takes the user from the completion dialog back to what lies beneath the series page by popping
 * up to two routes, each only after checking what is on top.
 */
#include "zafi_components/src/features/assessment_series/presentation/assessment_series_complete_dialog_model.h"

#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

namespace zafi {

void AssessmentSeriesCompleteDialogModel::seeAllAssessments()
{
    if (!isAttached())
        return;
    Navigator& nav = navigator();
    if (const Route* top = nav.top(); top && top->isDialog)
        nav.pop();
    // Only the name is compared; the 0 merely fills the id argument.
    if (nav.topName() == AssessmentSeriesPage::route(0).name)
        nav.pop();
}

} // namespace zafi
