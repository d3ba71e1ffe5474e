/*
 * Connects the page's assessment id to getAssessmentProvider: setting an id or attaching leads to
 * watchAssessment, which names present as the receiver.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_page_model.h"

#include "zafi_components/src/features/assessment/application/assessment_input.h"

namespace zafi {

void AssessmentPageModel::setAssessmentId(int id)
{
    setWatched(_assessmentId, id, &AssessmentPageModel::assessmentIdChanged, &AssessmentPageModel::watchAssessment);
}

void AssessmentPageModel::watchAssessment()
{
    watch(getAssessmentProvider(_assessmentId), &AssessmentPageModel::present);
}

} // namespace zafi
