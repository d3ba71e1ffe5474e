/*
 * Maps the assessment type of the API record to the enumeration QML compares against when it picks
 * an input view.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_input_kind.h"

namespace zafi {

AssessmentInputKind::Value AssessmentInputKind::of(AssessmentType type)
{
    switch (type) {
    case AssessmentType::dropdown: return DropDown;
    case AssessmentType::videoSlider: return VideoSlider;
    case AssessmentType::multipleChoice: return MultipleChoice;
    case AssessmentType::discreteSlider: return DiscreteSlider;
    }
    // A value outside the enumerators falls back to the drop-down, so there is an input view in
    // any case.
    return DropDown;
}

} // namespace zafi
