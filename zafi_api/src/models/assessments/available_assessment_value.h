#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// One answer the user can choose for an assessment.
struct AvailableAssessmentValue {
    qint64 id = 0; // "id", required
    QString description; // "description", required
    qint64 assessmentId = 0; // "assessment_id", required
    QString value; // "value", required
    QString assessmentValueImage; // "assessment_value_image", image URL, default ""

    ZAFI_JSON_RECORD(AvailableAssessmentValue)
};

} // namespace zafi
