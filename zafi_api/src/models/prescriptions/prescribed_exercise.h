#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/prescriptions/exercise_cue.h"

namespace zafi {

struct PrescribedExercise {
    qint64 id = 0; // "id", required
    QString name; // "name", required
    bool isBilateral = false; // "is_bilateral", required
    qint64 recommendedDuration = 0; // "recommended_duration", seconds, default 0
    QString exerciseVideo; // "exercise_video", video URL, default ""
    QString exerciseImage; // "exercise_image", image URL, default ""
    QString exerciseAudioCue; // "exercise_audio_cue", audio URL of the form tips, default ""
    QString exerciseAudioName; // "exercise_audio_name", audio URL of the name, default ""
    QList<api::ExerciseCue> exerciseCues; // "exercise_cues", required

    ZAFI_JSON_RECORD(PrescribedExercise)
};

} // namespace zafi
