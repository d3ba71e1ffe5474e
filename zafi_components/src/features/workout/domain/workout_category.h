#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/workout_template.h"

namespace zafi {

// A named group of pre-made sessions, as the host sends it; a template belongs to the category
// when it shares at least one tag.
struct WorkoutCategory {
    QString name; // "name", the group heading, required
    QList<QString> tags; // "tags", default []
    QList<WorkoutTemplate> workoutTemplates; // "workout_templates", default []

    ZAFI_JSON_RECORD(WorkoutCategory)
};

} // namespace zafi
