#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/equipment.h"
#include "zafi_components/src/features/workout/domain/exercise_cue.h"

namespace zafi {

// The exercise itself: name, media and cues. Every key is optional.
struct ExerciseData {
    qint64 id = 0; // "id", default 0
    QString name; // "name", default ""
    bool isBilateral = false; // "is_bilateral", default false
    QList<QString> tags; // "tags", default []
    qint64 recommendedDuration = 0; // "recommended_duration", default 0
    QString exerciseVideoUrl; // "exercise_video_url", default ""
    QString exerciseImageUrl; // "exercise_image_url", thumbnail, default ""
    QList<Equipment> exerciseEquipment; // "exercise_equipment", default []
    QList<ExerciseCue> exerciseCues; // "exercise_cues", default []
    QString exerciseAudioCueUrl; // "exercise_audio_cue_url", spoken form tips, default ""
    QString exerciseAudioNameUrl; // "exercise_audio_name_url", spoken name, default ""

    // The labels of exerciseCues, in order: the instructions shown on the exercise screen.
    [[nodiscard]] QList<QString> getExerciseCues() const;

    ZAFI_JSON_RECORD(ExerciseData)
};

} // namespace zafi
