#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/assessments/assessment_serie.h"

// The category as the backend sends it. The assessment list has its own record of the same name
// (zafi::AssessmentCategory, assessments_repository), so this one lives in zafi::api.
namespace zafi::api {

struct AssessmentCategory {
    qint64 id = 0; // "id", required
    QString name; // "name", required
    qint64 order = 0; // "order", default 0
    QList<AssessmentSerie> assessmentSeries; // "assessment_series", required

    ZAFI_JSON_RECORD(AssessmentCategory)
};

} // namespace zafi::api
