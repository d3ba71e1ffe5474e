/*
 * Merges the values of one "getResult" into the keys held so far. The changes are collected in a
 * copy and stored with a single setState, then a workout id, if given, goes to its own provider.
 */
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void ModuleKeysManager::updateModuleKeys(const ModuleKeysUpdate& u)
{
    ModuleKeys next = state();
    next.apiKey = u.apiKey;
    next.userId = u.userId;
    if (u.assessmentId)
        next.assessmentId = u.assessmentId;
    if (u.colorTheme)
        next.colorTheme = u.colorTheme;
    if (u.textTheme)
        next.textTheme = u.textTheme;
    next.dashboardItems = u.dashboardItems ? *u.dashboardItems : defaultDashboardItems();
    if (u.fontFamily)
        next.fontFamily = *u.fontFamily;
    if (u.isAppBarTransparent)
        next.isAppBarTransparent = *u.isAppBarTransparent;
    if (u.primaryColor)
        next.primaryColor = *u.primaryColor;
    if (u.reliefId)
        next.reliefId = u.reliefId;
    if (u.startingPage)
        next.startingPage = *u.startingPage;
    if (u.apiBaseUrl)
        next.apiBaseUrl = *u.apiBaseUrl;
    // The optional is always filled afterwards: an empty array is stored as an empty array, not as
    // null.
    next.workoutCategories = u.workoutCategories;
    setState(std::move(next));
    // Without an id the earlier selection stays.
    if (u.workoutId)
        ref().notifier(selectedWorkoutIdProvider).set(u.workoutId);
}

} // namespace zafi
