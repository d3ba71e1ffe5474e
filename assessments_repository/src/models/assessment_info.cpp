/*
 * Names the fields of AssessmentInfo in a compile-time schema and passes it to ZAFI_DEFINE_RECORD.
 */
#include "assessments_repository/src/models/assessment_info.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = AssessmentInfo;
// `assessments` is marked uncompared, so two rows that differ only in that list still count as
// equal.
constexpr auto kSchema = record("AssessmentInfo", local("id", &R::id), local("name", &R::name), local("order", &R::order),
                                local("description", &R::description), local("thumbnailUrl", &R::thumbnailUrl),
                                local("isComplete", &R::isComplete), local("serieId", &R::serieId),
                                local("assessmentId", &R::assessmentId), local("assessments", &R::assessments).uncompared());
} // namespace
ZAFI_DEFINE_RECORD(AssessmentInfo, kSchema)
} // namespace zafi
