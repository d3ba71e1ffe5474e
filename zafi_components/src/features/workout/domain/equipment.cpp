/*
 * Ties the two members of Equipment to their JSON keys, both required, and hands that table to the
 * record macro.
 */
#include "zafi_components/src/features/workout/domain/equipment.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = Equipment;
constexpr auto kSchema = record("Equipment", required("id", &R::id, "id"), required("label", &R::label, "label"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(Equipment, kSchema)
} // namespace zafi
