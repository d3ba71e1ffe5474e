/*
 * Maps an exercise to JSON with a table in which every key is optional, so a sparse object still
 * gives a usable record. It also derives the plain list of cue texts from the nested cue records.
 */
#include "zafi_components/src/features/workout/domain/exercise_data.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = ExerciseData;
// Optional covers only the key itself: exercise_cues may be absent, but a cue inside it still
// needs its own id, label and time stamps, as the table of ExerciseCue requires them.
constexpr auto kSchema = record("ExerciseData", optional("id", &R::id, "id"), optional("name", &R::name, "name"),
                                optional("isBilateral", &R::isBilateral, "is_bilateral"), optional("tags", &R::tags, "tags"),
                                optional("recommendedDuration", &R::recommendedDuration, "recommended_duration"),
                                optional("exerciseVideoUrl", &R::exerciseVideoUrl, "exercise_video_url"),
                                optional("exerciseImageUrl", &R::exerciseImageUrl, "exercise_image_url"),
                                optional("exerciseEquipment", &R::exerciseEquipment, "exercise_equipment"),
                                optional("exerciseCues", &R::exerciseCues, "exercise_cues"),
                                optional("exerciseAudioCueUrl", &R::exerciseAudioCueUrl, "exercise_audio_cue_url"),
                                optional("exerciseAudioNameUrl", &R::exerciseAudioNameUrl, "exercise_audio_name_url"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(ExerciseData, kSchema)

QList<QString> ExerciseData::getExerciseCues() const
{
    // Empty and repeated labels are kept, so index i here matches index i in exerciseCues.
    QList<QString> labels;
    labels.reserve(exerciseCues.size());
    for (const ExerciseCue& cue : exerciseCues)
        labels.append(cue.label);
    return labels;
}
} // namespace zafi
