/*
 * Keeps the id of the next assessment up to date through a provider subscription and navigates to
 * it on press.
 */
#include "zafi_components/src/features/assessment/presentation/next_assessment_button_model.h"

#include "zafi_components/src/features/assessment/application/next_assessment.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/usage_data_manager.h"

namespace zafi {

void NextAssessmentButtonModel::setAssessmentId(int id)
{
    setWatched(_assessmentId, id, &NextAssessmentButtonModel::assessmentIdChanged, &NextAssessmentButtonModel::watch);
}

void NextAssessmentButtonModel::watch()
{
    _subscription = container().listen(
        nextAssessmentIdProvider(_assessmentId),
        [this](const std::optional<qint64>& next) {
            // An empty result is stored too, which turns available off and nextId to 0.
            _next = next;
            emit availableChanged();
        },
        true);
}

void NextAssessmentButtonModel::press()
{
    if (!isAttached() || !_next)
        return;
    // Copied out first, since the listener can overwrite _next while the calls below run.
    const int next = int(*_next);
    container().notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    Navigator& nav = navigator();
    // With the dialog gone, replace acts on the assessment page beneath it.
    if (const Route* top = nav.top(); top && top->isDialog)
        nav.pop();
    nav.replace(AssessmentPage::route(next));
}

} // namespace zafi
