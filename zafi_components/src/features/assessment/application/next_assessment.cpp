/*
 * Works out which assessment comes after a given one by walking the category list, and offers the
 * result as a provider per id. The provider lambda turns away the cases without a usable list,
 * then hands the loaded value to nextAssessmentId, which depends on its arguments alone and keeps
 * no state.
 */
#include "zafi_components/src/features/assessment/application/next_assessment.h"

#include "zafi_components/src/features/assessments/application/assessments_providers.h"

namespace zafi {

std::optional<qint64> nextAssessmentId(const QList<AssessmentCategory>& categories, qint64 assessmentId)
{
    const AssessmentInfo* found = nullptr;
    for (const AssessmentCategory& category : categories) {
        for (const AssessmentInfo& info : category.assessmentInfos) {
            if (info.assessmentId == assessmentId) {
                found = &info;
                break;
            }
        }
        // The inner break leaves just this category's loop; without this check a match in a later
        // category would replace the first one.
        if (found)
            break;
    }
    if (!found)
        return std::nullopt;
    for (const AssessmentCategory& category : categories) {
        const QList<AssessmentInfo>& infos = category.assessmentInfos;
        if (!infos.contains(*found))
            continue;
        qsizetype position = -1;
        for (qsizetype i = 0; i < infos.size(); ++i) {
            if (infos.at(i).id == assessmentId) {
                position = i;
                break;
            }
        }
        // No position, or the last one, ends the whole search: with 3 entries, position 2 gives 3
        // >= 3 and no successor, and later categories are not consulted.
        if (position < 0 || position + 1 >= infos.size())
            return std::nullopt;
        return infos.at(position + 1).assessmentId;
    }
    return std::nullopt;
}

const state::Family<state::Provider<std::optional<qint64>>, qint64> nextAssessmentIdProvider =
    state::Provider<std::optional<qint64>>::autoDisposeFamily<qint64>(
        "nextAssessmentIdProvider", [](state::Ref& ref, const qint64& assessmentId) -> std::optional<qint64> {
            // Asked before ref.watch, since watching would bring the list provider to life and
            // with it a fetch.
            if (!ref.container().exists(assessmentsProvider))
                return std::nullopt;
            const state::AsyncValue<QList<AssessmentCategory>> list = ref.watch(assessmentsProvider);
            if (list.isLoading() || list.hasError() || !list.hasValue())
                return std::nullopt;
            return nextAssessmentId(list.value(), assessmentId);
        });

} // namespace zafi
