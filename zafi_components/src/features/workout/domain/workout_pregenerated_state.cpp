/*
 * Assembles the state of the pre-made sessions page from the recommended templates, all templates
 * and the host's categories. Its table uses local entries, which name no JSON key, as
 * groupPregeneratedWorkouts builds the state in code.
 */
#include "zafi_components/src/features/workout/domain/workout_pregenerated_state.h"

#include "zafi_api/src/json/json_record_impl.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutPregeneratedState;
constexpr auto kSchema = record("WorkoutPregeneratedState", local("recommendedWorkouts", &R::recommendedWorkouts),
                                local("categoriesWithWorkouts", &R::categoriesWithWorkouts), local("workouts", &R::workouts));
} // namespace
ZAFI_DEFINE_RECORD(WorkoutPregeneratedState, kSchema)

WorkoutPregeneratedState groupPregeneratedWorkouts(QList<WorkoutTemplate> recommended, QList<WorkoutTemplate> all,
                                                   const QList<WorkoutCategory>& hostCategories)
{
    QList<WorkoutCategory> grouped;
    if (!hostCategories.isEmpty()) {
        for (const WorkoutCategory& category : hostCategories) {
            QList<WorkoutTemplate> matched;
            // Each category scans the full list, so a template that shares tags with two
            // categories lands in both.
            for (const WorkoutTemplate& t : std::as_const(all))
                if (elementsAppearInBothList(t.tags, category.tags))
                    matched.append(t);
            if (!matched.isEmpty())
                grouped.append(WorkoutCategory{.name = category.name, .tags = category.tags, .workoutTemplates = matched});
        }
        // Cleared only after the loop, which still reads it, and also when no category matched. In
        // that case only the recommended templates can keep isEmpty from being true.
        all.clear();
    }
    return WorkoutPregeneratedState{
        .recommendedWorkouts = std::move(recommended), .categoriesWithWorkouts = std::move(grouped), .workouts = std::move(all)};
}

} // namespace zafi
