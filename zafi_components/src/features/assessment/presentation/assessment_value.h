#pragma once
// An assessment as QML hands it from one view model to the next (the page's model to its
// content's, a view to a dialog's route): a registered value type, so that each property says what
// it carries. QML only passes it on; the views read it through AssessmentModel.
#include "zafi_api/src/models/assessments/assessment.h"

#include <QMetaType>
#include <qqmlintegration.h>

#include <optional>

namespace zafi {

struct AssessmentValue {
    Q_GADGET
    QML_VALUE_TYPE(assessmentValue)
    Q_PROPERTY(bool valid READ valid)

public:
    std::optional<Assessment> assessment; // none: nothing was handed on
    bool valid() const { return assessment.has_value(); }
    bool operator==(const AssessmentValue&) const = default;
};

} // namespace zafi
