/*
 * Settles, on attaching, which buttons the completion dialog offers, and carries out the two ways
 * out of it. Both ways need the container or the navigator, so they do nothing until the model is
 * attached.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_complete_dialog_model.h"

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void AssessmentCompleteDialogModel::attached()
{
    // Reads the starting page as it is at this moment; no subscription is kept, so a later change
    // is not followed.
    const bool onlyThis =
        container().read(moduleKeysManagerProvider.select(&ModuleKeys::startingPage)) == QLatin1String("assessment");
    if (onlyThis != _allDoneOnly) {
        _allDoneOnly = onlyThis;
        emit allDoneOnlyChanged();
    }
}

void AssessmentCompleteDialogModel::allDone()
{
    if (isAttached())
        exitSDK(container());
}

void AssessmentCompleteDialogModel::seeAllAssessments()
{
    if (isAttached())
        navigator().popUntil(AssessmentsPage::route().name);
}

} // namespace zafi
