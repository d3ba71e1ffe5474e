/*
 * Maps a category to JSON with only the name required; groupPregeneratedWorkouts reads its name
 * and tags but fills workoutTemplates of a new category with its own matches.
 */
#include "zafi_components/src/features/workout/domain/workout_category.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutCategory;
constexpr auto kSchema = record("WorkoutCategory", required("name", &R::name, "name"), optional("tags", &R::tags, "tags"),
                                optional("workoutTemplates", &R::workoutTemplates, "workout_templates"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(WorkoutCategory, kSchema)
} // namespace zafi
