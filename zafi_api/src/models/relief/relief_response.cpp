/*
 * Maps ReliefResponse to JSON; both keys are nullable, so the answer that ends a flow still reads.
 */
#include "zafi_api/src/models/relief/relief_response.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = ReliefResponse;
constexpr auto kSchema = record("ReliefResponse", nullable("nodeId", &R::nodeId, "node_id"), nullable("page", &R::page, "page"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(ReliefResponse, kSchema)
} // namespace zafi
