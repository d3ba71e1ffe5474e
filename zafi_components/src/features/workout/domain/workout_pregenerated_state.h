#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/workout_category.h"
#include "zafi_components/src/features/workout/domain/workout_template.h"

namespace zafi {

// What the pre-made sessions page shows: the recommended templates, the host's categories that
// matched at least one template (each with its templates), and all templates, which stay only
// when the host defined no category.
struct WorkoutPregeneratedState {
    QList<WorkoutTemplate> recommendedWorkouts;
    QList<WorkoutCategory> categoriesWithWorkouts;
    QList<WorkoutTemplate> workouts;

    ZAFI_RECORD(WorkoutPregeneratedState)

    // Nothing to show at all: the page says so.
    [[nodiscard]] bool isEmpty() const
    {
        return recommendedWorkouts.isEmpty() && categoriesWithWorkouts.isEmpty() && workouts.isEmpty();
    }
};

// The state for these lists: each host category, in its order, collects the templates (in list
// order) that share a tag with it, compared as exact text; categories without a match are dropped.
// With at least one host category the all-templates list is emptied.
[[nodiscard]] WorkoutPregeneratedState groupPregeneratedWorkouts(QList<WorkoutTemplate> recommended, QList<WorkoutTemplate> all,
                                                                 const QList<WorkoutCategory>& hostCategories);

} // namespace zafi
