/*
 * Lists the JSON keys of AvailableAssessmentValue for the record macro; the first four must be
 * present, while an answer without an image still reads and keeps the member's default empty
 * string.
 */
#include "zafi_api/src/models/assessments/available_assessment_value.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = AvailableAssessmentValue;
constexpr auto kSchema =
    record("AvailableAssessmentValue", required("id", &R::id, "id"), required("description", &R::description, "description"),
           required("assessmentId", &R::assessmentId, "assessment_id"), required("value", &R::value, "value"),
           optional("assessmentValueImage", &R::assessmentValueImage, "assessment_value_image"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(AvailableAssessmentValue, kSchema)
} // namespace zafi
