/*
 * Raises one counter of the visit's report at a time and posts a matching event for the user; the
 * public increments differ only in the getter, setter and event name they hand to count().
 */
#include "zafi_components/src/persistence/usage_data_manager.h"

#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/platform_providers.h"

namespace zafi {

void UsageDataManager::count(int (UsageData::*counter)() const, void (UsageData::*setCounter)(int), const char* eventName)
{
    UsageData next = state();
    (next.*setCounter)((next.*counter)() + 1);
    // Stored before the poster is looked up, so the count rises even when there is no poster and
    // no event goes out.
    setState(next);
    const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    const UserEventPoster post = ref().watch(userEventPosterProvider);
    if (post)
        post(userId, QString::fromLatin1(eventName));
}

void UsageDataManager::incrementAssessmentsStarted()
{
    count(&UsageData::assessmentsStarted, &UsageData::setAssessmentsStarted, "assessment_started");
}
void UsageDataManager::incrementAssessmentsSubmitted()
{
    count(&UsageData::assessmentsSubmitted, &UsageData::setAssessmentsSubmitted, "assessment_submitted");
}
void UsageDataManager::incrementWorkoutsStarted()
{
    count(&UsageData::workoutsStarted, &UsageData::setWorkoutsStarted, "workout_started");
}
void UsageDataManager::incrementWorkoutsCompleted()
{
    count(&UsageData::workoutsCompleted, &UsageData::setWorkoutsCompleted, "workout_completed");
}

} // namespace zafi
