/*
 * Maps a written cue to JSON through one constant table; members are camelCase and keys
 * snake_case, so each entry spells out both, and every key is required.
 */
#include "zafi_components/src/features/workout/domain/exercise_cue.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = ExerciseCue;
constexpr auto kSchema =
    record("ExerciseCue", required("id", &R::id, "id"), required("exerciseId", &R::exerciseId, "exercise_id"),
           required("label", &R::label, "label"), required("createdAt", &R::createdAt, "created_at"),
           required("updatedAt", &R::updatedAt, "updated_at"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(ExerciseCue, kSchema)
} // namespace zafi
