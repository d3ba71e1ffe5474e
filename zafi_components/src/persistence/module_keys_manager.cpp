/*
 * Merges one update into a copy of the current keys and publishes the result in a single
 * setState(), so no half-merged keys are set as state.
 */
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate& u)
{
    ModuleKeys next = state();
    next.setApiKey(u.apiKey);
    next.setUserId(u.userId);
    if (u.assessmentId)
        next.setAssessmentId(u.assessmentId);
    if (u.colorTheme)
        next.setColorTheme(u.colorTheme);
    if (u.textTheme)
        next.setTextTheme(u.textTheme);
    // Not a merge: items from an earlier update do not survive one that names none.
    next.setDashboardItems(u.dashboardItems ? *u.dashboardItems : defaultDashboardItems());
    if (u.fontFamily)
        next.setFontFamily(*u.fontFamily);
    if (u.isAppBarTransparent)
        next.setAppBarTransparent(*u.isAppBarTransparent);
    if (u.primaryColor)
        next.setPrimaryColor(*u.primaryColor);
    if (u.reliefId)
        next.setReliefId(u.reliefId);
    if (u.startingPage)
        next.setStartingPage(*u.startingPage);
    if (u.locale)
        next.setLocale(*u.locale);
    if (u.apiBaseUrl)
        next.setApiBaseUrl(*u.apiBaseUrl);
    next.setWorkoutCategories(u.workoutCategories);
    setState(std::move(next));
    // The workout id goes to its own provider, after the keys are in place; a missing id leaves
    // the earlier choice standing.
    if (u.workoutId)
        ref().notifier(selectedWorkoutIdProvider).set(u.workoutId);
}

} // namespace zafi
