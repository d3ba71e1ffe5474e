/*
 * Binds each field of AssessmentCategory to a name in a compile-time schema, which
 * ZAFI_DEFINE_RECORD uses to define what ZAFI_RECORD declares in the struct.
 */
#include "assessments_repository/src/models/assessment_category.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = AssessmentCategory;
constexpr auto kSchema = record("AssessmentCategory", local("id", &R::id), local("name", &R::name), local("order", &R::order),
                                local("assessmentInfos", &R::assessmentInfos));
} // namespace
ZAFI_DEFINE_RECORD(AssessmentCategory, kSchema)
} // namespace zafi
