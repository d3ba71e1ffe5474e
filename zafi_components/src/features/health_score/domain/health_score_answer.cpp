/*
 * Ties the fields of the score answer to their JSON keys and states for each whether it may be
 * missing or null.
 */
#include "zafi_components/src/features/health_score/domain/health_score_answer.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
constexpr auto kResult = record(
    "HealthScoreResult", optional("movementHealthScore", &HealthScoreResult::movementHealthScore, "movement_health_score"));
// Only "success" must be there, so a failure answer without a "result" still decodes, and score()
// then gives 0.
constexpr auto kAnswer = record("HealthScoreAnswer", required("success", &HealthScoreAnswer::success, "success"),
                                nullable("result", &HealthScoreAnswer::result, "result"),
                                nullable("errorMessage", &HealthScoreAnswer::errorMessage, "error_message"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(HealthScoreResult, kResult)
ZAFI_DEFINE_JSON_RECORD(HealthScoreAnswer, kAnswer)
} // namespace zafi
