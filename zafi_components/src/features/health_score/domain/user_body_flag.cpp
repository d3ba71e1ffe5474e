/*
 * Ties the three fields of a flag to their JSON keys, all required; the status text is not checked
 * against the known colours here.
 */
#include "zafi_components/src/features/health_score/domain/user_body_flag.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = UserBodyFlag;
constexpr auto kSchema = record("UserBodyFlag", required("bodySegmentId", &R::bodySegmentId, "body_segment_id"),
                                required("status", &R::status, "status"), required("label", &R::label, "label"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(UserBodyFlag, kSchema)
} // namespace zafi
