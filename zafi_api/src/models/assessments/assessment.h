#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/assessments/available_assessment_value.h"

#include <optional>

namespace zafi {

// How an assessment is answered. JSON texts: "Drop-down", "Video-Slider", "Multiple Choice",
// "Discrete slider" (exact; anything else fails reading).
enum class AssessmentType { dropdown, videoSlider, multipleChoice, discreteSlider };

struct Assessment {
    qint64 id = 0; // "id", required
    qint64 partnerId = 0; // "partner_id", required
    QString label; // "label", required
    QString assessmentThumbnail; // "assessment_thumbnail", image URL, default ""
    QString assessmentVideo; // "assessment_video", video URL, default ""
    AssessmentType assessmentType = AssessmentType::dropdown; // "assessment_type", required
    std::optional<qint64> assessmentSeriesId; // "assessment_series_id", nullable
    std::optional<qint64> assessmentCategoryId; // "assessment_category_id", nullable
    QList<QString> cues; // "cues", required
    QString description; // "description", required
    QList<AvailableAssessmentValue> availableAssessmentValues; // "available_assessment_values", required
    bool isBilateral = false; // "is_bilateral", required
    bool hasUserData = false; // not in JSON: set by the repository
    QString assessmentQuestion; // "assessment_question", default ""
    QString answeringDirections; // "answering_directions", default ""
    qint64 subAssessmentOrder = 0; // "sub_assessment_order", default 0
    std::optional<qint64> primaryAssessmentId; // "primary_assessment_id", nullable

    ZAFI_JSON_RECORD(Assessment)
};

} // namespace zafi
