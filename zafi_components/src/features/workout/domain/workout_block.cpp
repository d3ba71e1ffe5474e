/*
 * Maps a block to JSON, where the name and repetition count must be present but the exercises may
 * be absent. A block without exercises has an empty list and adds nothing to workoutPlayOrder.
 */
#include "zafi_components/src/features/workout/domain/workout_block.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutBlock;
constexpr auto kSchema = record("WorkoutBlock", optional("workoutExercises", &R::workoutExercises, "exercises"),
                                required("blockName", &R::blockName, "block_name"),
                                required("numberOfRepetitions", &R::numberOfRepetitions, "number_of_repetitions"),
                                optional("blockDescription", &R::blockDescription, "block_description"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(WorkoutBlock, kSchema)
} // namespace zafi
