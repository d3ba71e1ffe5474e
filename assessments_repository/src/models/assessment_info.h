#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/assessments/assessment.h"

#include <optional>

namespace zafi {

// One row of the assessment list: an assessment series (serieId set) or a single assessment
// (assessmentId set). Built by the repository, never read from JSON. Equality and hash leave out
// `assessments`.
struct AssessmentInfo {
    qint64 id = 0;
    QString name;
    qint64 order = 0;
    QString description;
    QString thumbnailUrl;
    bool isComplete = false;
    std::optional<qint64> serieId;
    std::optional<qint64> assessmentId;
    QList<Assessment> assessments; // the series' assessments; empty for a single assessment

    ZAFI_RECORD(AssessmentInfo)
};

} // namespace zafi
