/*
 * Maps zafi::api::ExerciseCue to JSON; the table sits in an unnamed namespace, so the other model
 * sources can reuse the names kSchema and R.
 */
#include "zafi_api/src/models/prescriptions/exercise_cue.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi::api {
namespace {
using namespace json_record;
using R = ExerciseCue;
constexpr auto kSchema = record("ExerciseCue", required("id", &R::id, "id"),
                                required("exerciseId", &R::exerciseId, "exercise_id"), required("label", &R::label, "label"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(ExerciseCue, kSchema)
} // namespace zafi::api
