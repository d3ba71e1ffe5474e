/*
 * Fetches the current user's assessment categories and derives the completed/total count from
 * them. The counter watches the list provider, so a new fetch or a change of user reaches it
 * through the list.
 */
#include "zafi_components/src/features/assessments/application/assessments_providers.h"

#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/api_providers.h"

namespace zafi {

namespace {
QCoro::Task<QList<AssessmentCategory>> fetchAssessmentCategories(state::Ref& ref)
{
    // Selecting the user id alone keeps changes to other module keys from fetching the list again.
    const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    return ref.read(assessmentsRepositoryProvider).getAssessmentCategories(userId);
}
} // namespace

const state::AsyncProvider<QList<AssessmentCategory>> assessmentsProvider =
    state::AsyncProvider<QList<AssessmentCategory>>::autoDispose("assessmentsProvider", fetchAssessmentCategories);

AssessmentsCount countAssessments(const state::AsyncValue<QList<AssessmentCategory>>& list)
{
    AssessmentsCount count;
    if (list.isLoading() || list.hasError() || !list.hasValue())
        return count;
    // Rows are added up across categories: one with 1 of 2 complete and another with 1 of 1 give 2
    // of 3.
    for (const AssessmentCategory& category : list.value()) {
        for (const AssessmentInfo& info : category.assessmentInfos) {
            ++count.total;
            if (info.isComplete)
                ++count.completed;
        }
    }
    return count;
}

const state::Provider<AssessmentsCount> assessmentsCounterProvider = state::Provider<AssessmentsCount>::autoDispose(
    "assessmentsCounterProvider", [](state::Ref& ref) { return countAssessments(ref.watch(assessmentsProvider)); });

} // namespace zafi
