/*
 * Defines the operations of a series from its field table, where only order may be absent or null
 * and then stays 0.
 */
#include "zafi_api/src/models/assessments/assessment_serie.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = AssessmentSerie;
// Reordering the entries changes the order of the written keys and the debug text.
constexpr auto kSchema = record("AssessmentSerie", required("id", &R::id, "id"), required("name", &R::name, "name"),
                                optional("order", &R::order, "order"), required("description", &R::description, "description"),
                                required("thumbnailUrl", &R::thumbnailUrl, "thumbnail_url"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(AssessmentSerie, kSchema)
} // namespace zafi
