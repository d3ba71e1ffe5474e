/*
 * Maps BodySegmentExercise to JSON, with a nested list of PrescribedExercise records.
 */
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = BodySegmentExercise;
// Keep the last key as it is spelt: with a corrected spelling this required list would not be
// found in the answer.
constexpr auto kSchema = record("BodySegmentExercise", required("bodySegmentId", &R::bodySegmentId, "body_segment_id"),
                                required("status", &R::status, "status"), required("label", &R::label, "label"),
                                required("prescribedExercises", &R::prescribedExercises, "prescribed_execises"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(BodySegmentExercise, kSchema)
} // namespace zafi
