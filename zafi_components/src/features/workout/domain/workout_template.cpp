/*
 * Binds the members of WorkoutTemplate to their snake_case JSON keys in one constexpr schema and
 * hands that schema to the macro that defines the record.
 */
#include "zafi_components/src/features/workout/domain/workout_template.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutTemplate;
// Required and optional entries must agree with the struct's defaults: a field marked optional
// here, such as tags, falls back to its empty value.
constexpr auto kSchema = record(
    "WorkoutTemplate", required("id", &R::id, "id"), required("name", &R::name, "name"),
    required("numExercises", &R::numExercises, "num_exercises"), optional("linkToImage", &R::linkToImage, "link_to_image"),
    required("modality", &R::modality, "modality"), required("duration", &R::duration, "duration"),
    optional("areaOfBody", &R::areaOfBody, "area_of_body"), optional("equipmentNeeded", &R::equipmentNeeded, "equipment_needed"),
    optional("tags", &R::tags, "tags"), optional("description", &R::description, "description"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(WorkoutTemplate, kSchema)
} // namespace zafi
