#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/assessments/assessment_category.h"
#include "zafi_api/src/models/assessments/assessment_serie.h"

namespace zafi {

// How assessments are grouped: all series, and the categories with their series.
struct AssessmentsDimensions {
    QList<AssessmentSerie> assessmentSeries; // "assessment_series", required
    QList<api::AssessmentCategory> assessmentCategories; // "assessment_categories", required

    ZAFI_JSON_RECORD(AssessmentsDimensions)
};

} // namespace zafi
