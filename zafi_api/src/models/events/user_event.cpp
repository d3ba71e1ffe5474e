/*
 * Maps UserEvent to JSON, whose toJson() gives the body that EventsResource::submitEvent posts.
 */
#include "zafi_api/src/models/events/user_event.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = UserEvent;
// Two events with the same name, user and reference compare equal even if their properties differ.
constexpr auto kSchema = record("UserEvent", required("userId", &R::userId, "user_id"), required("name", &R::name, "name"),
                                nullable("refType", &R::refType, "ref_type"), nullable("refId", &R::refId, "ref_id"),
                                nullable("properties", &R::properties, "properties").uncompared());
} // namespace
ZAFI_DEFINE_JSON_RECORD(UserEvent, kSchema)
} // namespace zafi
