/*
 * Defines the operations of a category from its field table; the series in it are read by
 * AssessmentSerie's own reader, so one bad series fails the whole category.
 */
#include "zafi_api/src/models/assessments/assessment_category.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi::api {
namespace {
using namespace json_record;
using R = AssessmentCategory;
constexpr auto kSchema =
    record("AssessmentCategory", required("id", &R::id, "id"), required("name", &R::name, "name"),
           optional("order", &R::order, "order"), required("assessmentSeries", &R::assessmentSeries, "assessment_series"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(AssessmentCategory, kSchema)
} // namespace zafi::api
