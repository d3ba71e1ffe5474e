/*
 * Binds the two lists of AssessmentsDimensions to their JSON keys in a compile-time table and
 * hands it to the macro that defines the record's JSON functions.
 */
#include "zafi_api/src/models/assessments/assessments_dimensions.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = AssessmentsDimensions;
constexpr auto kSchema = record("AssessmentsDimensions", required("assessmentSeries", &R::assessmentSeries, "assessment_series"),
                                required("assessmentCategories", &R::assessmentCategories, "assessment_categories"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(AssessmentsDimensions, kSchema)
} // namespace zafi
