/*
 * Stores the assessment a view shows and hands its values to the list model.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_model.h"

namespace zafi {

void AssessmentModel::setAssessmentValue(const AssessmentValue& value)
{
    if (value.assessment)
        setAssessment(*value.assessment);
}

void AssessmentModel::setAssessment(const Assessment& assessment)
{
    // The flag lets a first assessment through even when it equals the default-constructed one.
    if (_hasAssessment && assessment == _assessment)
        return;
    _assessment = assessment;
    _hasAssessment = true;
    // Filled before the signal, so its handlers already see the new values.
    _values.setValues(_assessment.availableAssessmentValues);
    emit assessmentChanged();
    if (isAttached())
        assessmentSet();
}

QString AssessmentModel::directions() const
{
    return hasVideo() ? _assessment.answeringDirections : _assessment.assessmentQuestion;
}

} // namespace zafi
