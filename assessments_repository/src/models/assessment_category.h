#pragma once
#include "assessments_repository/src/models/assessment_info.h"
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// One category of the assessment list, as the repository builds it (the backend's own category
// record is zafi::api::AssessmentCategory).
struct AssessmentCategory {
    qint64 id = 0;
    QString name;
    qint64 order = 0;
    QList<AssessmentInfo> assessmentInfos;

    ZAFI_RECORD(AssessmentCategory)
};

} // namespace zafi
