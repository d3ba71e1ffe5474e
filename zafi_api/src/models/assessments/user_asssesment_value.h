#pragma once
#include "zafi_api/src/json/json_record.h"

#include <optional>

namespace zafi {

// An answer the user gave earlier.
struct UserAssessmentValue {
    qint64 id = 0; // "id", required
    QString userId; // "user_id", required
    qint64 zafiUserId = 0; // "zafi_user_id", required
    qint64 partnerId = 0; // "partner_id", required
    qint64 assessmentId = 0; // "assessment_id", required
    std::optional<QString> value; // "value", nullable
    std::optional<QString> leftValue; // "left_value", nullable
    std::optional<QString> rightValue; // "right_value", nullable

    ZAFI_JSON_RECORD(UserAssessmentValue)
};

} // namespace zafi
