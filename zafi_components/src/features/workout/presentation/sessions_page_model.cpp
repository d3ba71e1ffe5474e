/*
 * Turns the pre-generated sessions state into a layout and three tile models. present() refills
 * all three models whichever layout is chosen, and their taps meet in open(), which stores the
 * template's id before it pushes the loading page.
 */
#include "zafi_components/src/features/workout/presentation/sessions_page_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/workout/application/workout_pregenerated_controller.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

SessionsPageModel::Layout sessionsLayout(const WorkoutPregeneratedState& state)
{
    if (state.isEmpty())
        return SessionsPageModel::Empty;
    // The plain list wins: a state with both workouts and categories gives Grid, not Sections.
    return state.workouts.isEmpty() ? SessionsPageModel::Sections : SessionsPageModel::Grid;
}

SessionsPageModel::SessionsPageModel(QObject* parent)
    : AsyncPageModel(Reload::ShowLoading, parent), _recommended(new WorkoutTemplateTiles(this)),
      _categories(new WorkoutCategorySections(this)), _workouts(new WorkoutTemplateTiles(this))
{
    // These two lists keep their tap action across refills; the sections are handed theirs with
    // each setCategories call.
    const auto tap = [this](const WorkoutTemplate& t) { open(t); };
    _recommended->setTapAction(tap);
    _workouts->setTapAction(tap);
}

void SessionsPageModel::attached()
{
    watch(workoutPregeneratedControllerProvider, &SessionsPageModel::present);
}

void SessionsPageModel::present(const WorkoutPregeneratedState& s)
{
    _layout = sessionsLayout(s);
    _recommended->setTemplates(container(), s.recommendedWorkouts);
    _categories->setCategories(container(), s.categoriesWithWorkouts, [this](const WorkoutTemplate& t) { open(t); });
    _workouts->setTemplates(container(), s.workouts);
}

void SessionsPageModel::open(const WorkoutTemplate& t)
{
    if (!isAttached())
        return;
    // Set before the push, so the selection is already in place when the loading page starts.
    container().notifier(selectedWorkoutIdProvider).set(int(t.id));
    navigator().push(SessionLoadingPage::route());
}

} // namespace zafi
