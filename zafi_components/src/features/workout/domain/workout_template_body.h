#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/workout_block.h"

namespace zafi {

// The content of a workout.
struct WorkoutTemplateBody {
    QString workoutName; // "workout_name", required
    QList<WorkoutBlock> workoutBlocks; // "workout_blocks", in play order, required
    qint64 workoutDuration = 0; // "workout_duration", minutes, required
    QString workoutModality; // "workout_modality", the focus, required
    QString workoutDescription; // "workout_description", required
    QString workoutAreaOfBody; // "workout_area_of_body", required
    QList<QString> requiredEquipmentLabels; // "required_equipment_labels", default []

    ZAFI_JSON_RECORD(WorkoutTemplateBody)
};

} // namespace zafi
