#pragma once
#include "zafi_api/src/json/json_record.h"

#include <QDateTime>

namespace zafi {

// One written coaching cue of a workout exercise (the prescription cue, without time stamps, is
// zafi::api::ExerciseCue).
struct ExerciseCue {
    qint64 id = 0; // "id", required
    qint64 exerciseId = 0; // "exercise_id", required
    QString label; // "label", the cue shown to the user, required
    QDateTime createdAt; // "created_at", ISO-8601, required
    QDateTime updatedAt; // "updated_at", ISO-8601, required

    ZAFI_JSON_RECORD(ExerciseCue)
};

} // namespace zafi
