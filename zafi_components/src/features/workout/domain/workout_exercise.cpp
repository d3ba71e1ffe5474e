/*
 * Maps an exercise slot to JSON. The exercise_id entry carries a converter because the member is
 * an integer while the JSON holds text, and block_name is nullable because a slot may come without
 * it; workoutPlayOrder sets it on its copies.
 */
#include "zafi_components/src/features/workout/domain/workout_exercise.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutExercise;
constexpr auto kSchema = record(
    "WorkoutExercise", required("reps", &R::reps, "reps"), required("rest", &R::rest, "rest"), required("sets", &R::sets, "sets"),
    required("duration", &R::duration, "duration"), required("isAmrap", &R::isAmrap, "is_amrap"),
    required("isTimed", &R::isTimed, "is_timed"), required("exerciseId", &R::exerciseId, "exercise_id", JsonStringToInt{}),
    required("exerciseType", &R::exerciseType, "exercise_type"), required("exerciseData", &R::exerciseData, "exercise_data"),
    nullable("blockName", &R::blockName, "block_name"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(WorkoutExercise, kSchema)
} // namespace zafi
