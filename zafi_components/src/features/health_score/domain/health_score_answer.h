#pragma once
#include "zafi_api/src/json/json_record.h"

#include <optional>

namespace zafi {

// The "result" member of the score answer.
struct HealthScoreResult {
    qint64 movementHealthScore = 0; // "movement_health_score", integer; absent or null gives 0

    ZAFI_JSON_RECORD(HealthScoreResult)
};

// The backend's answer to the movement-health score request. Other members are ignored.
struct HealthScoreAnswer {
    bool success = false; // "success", required
    std::optional<HealthScoreResult> result; // "result", nullable
    std::optional<QString> errorMessage; // "error_message", the failure text when success is false

    // The score of a successful answer: 0 when "result" or its score is absent or null.
    [[nodiscard]] qint64 score() const { return result ? result->movementHealthScore : 0; }

    ZAFI_JSON_RECORD(HealthScoreAnswer)
};

} // namespace zafi
