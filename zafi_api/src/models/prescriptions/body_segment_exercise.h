#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"

namespace zafi {

// One body segment with the exercises prescribed for it.
struct BodySegmentExercise {
    qint64 bodySegmentId = 0; // "body_segment_id", required
    QString status; // "status", required
    QString label; // "label", the segment's display name, required
    QList<PrescribedExercise> prescribedExercises; // "prescribed_execises" (spelt so on the wire), required

    ZAFI_JSON_RECORD(BodySegmentExercise)
};

} // namespace zafi
