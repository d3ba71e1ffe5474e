/*
 * Maps PrescribedExercise to JSON, including its nested list of cues.
 */
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = PrescribedExercise;
// The duration and the media keys are optional, so an exercise without them still reads, with 0
// seconds and empty URLs. The cue list is required: an exercise without cues has to arrive with an
// empty list, as a missing key fails the whole read.
constexpr auto kSchema = record("PrescribedExercise", required("id", &R::id, "id"), required("name", &R::name, "name"),
                                required("isBilateral", &R::isBilateral, "is_bilateral"),
                                optional("recommendedDuration", &R::recommendedDuration, "recommended_duration"),
                                optional("exerciseVideo", &R::exerciseVideo, "exercise_video"),
                                optional("exerciseImage", &R::exerciseImage, "exercise_image"),
                                optional("exerciseAudioCue", &R::exerciseAudioCue, "exercise_audio_cue"),
                                optional("exerciseAudioName", &R::exerciseAudioName, "exercise_audio_name"),
                                required("exerciseCues", &R::exerciseCues, "exercise_cues"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(PrescribedExercise, kSchema)
} // namespace zafi
