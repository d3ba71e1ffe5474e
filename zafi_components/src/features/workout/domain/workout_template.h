#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// A pre-made session as listed by the backend.
struct WorkoutTemplate {
    qint64 id = 0; // "id", the template id used to generate a workout, required
    QString name; // "name", required
    qint64 numExercises = 0; // "num_exercises", required
    QString linkToImage; // "link_to_image", tile image URL, default ""
    QString modality; // "modality", required
    qint64 duration = 0; // "duration", minutes, required
    QString areaOfBody; // "area_of_body", default ""
    QList<qint64> equipmentNeeded; // "equipment_needed", equipment ids, default []
    QList<QString> tags; // "tags", default []
    QString description; // "description", default ""

    ZAFI_JSON_RECORD(WorkoutTemplate)
};

} // namespace zafi
