/*
 * Maps UserAssessmentValue to JSON, with the ids required and the three answer texts nullable,
 * which leaves room for both forms of answer: a single text, or a left and a right value.
 */
#include "zafi_api/src/models/assessments/user_asssesment_value.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = UserAssessmentValue;
constexpr auto kSchema =
    record("UserAssessmentValue", required("id", &R::id, "id"), required("userId", &R::userId, "user_id"),
           required("zafiUserId", &R::zafiUserId, "zafi_user_id"), required("partnerId", &R::partnerId, "partner_id"),
           required("assessmentId", &R::assessmentId, "assessment_id"), nullable("value", &R::value, "value"),
           nullable("leftValue", &R::leftValue, "left_value"), nullable("rightValue", &R::rightValue, "right_value"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(UserAssessmentValue, kSchema)
} // namespace zafi
