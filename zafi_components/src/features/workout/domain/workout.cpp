/*
 * Maps a workout to JSON with every key required; the blocks sit one level down, under
 * workout_template_body, whose own type decides what may be absent inside it.
 */
#include "zafi_components/src/features/workout/domain/workout.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = Workout;
constexpr auto kSchema = record(
    "Workout", required("id", &R::id, "id"), required("workoutTemplateBody", &R::workoutTemplateBody, "workout_template_body"),
    required("partnerId", &R::partnerId, "partner_id"), required("createdAt", &R::createdAt, "created_at"),
    required("updatedAt", &R::updatedAt, "updated_at"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(Workout, kSchema)
} // namespace zafi
