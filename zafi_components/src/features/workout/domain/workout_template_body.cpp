/*
 * Binds the members of WorkoutTemplateBody to their snake_case JSON keys in one constexpr schema
 * and hands that schema to the macro that defines the record.
 */
#include "zafi_components/src/features/workout/domain/workout_template_body.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutTemplateBody;
// Only the equipment labels may be absent. The blocks are a nested list of WorkoutBlock, so each
// element is read by that type's own rules.
constexpr auto kSchema = record("WorkoutTemplateBody", required("workoutName", &R::workoutName, "workout_name"),
                                required("workoutBlocks", &R::workoutBlocks, "workout_blocks"),
                                required("workoutDuration", &R::workoutDuration, "workout_duration"),
                                required("workoutModality", &R::workoutModality, "workout_modality"),
                                required("workoutDescription", &R::workoutDescription, "workout_description"),
                                required("workoutAreaOfBody", &R::workoutAreaOfBody, "workout_area_of_body"),
                                optional("requiredEquipmentLabels", &R::requiredEquipmentLabels, "required_equipment_labels"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(WorkoutTemplateBody, kSchema)
} // namespace zafi
