/*
 * Maps one assessment to a display row and binds its tap to usage counting and navigation. The tap
 * holds the container and navigator by reference, so it must not run after either is gone, while
 * both ids are copied and info need not outlive the call.
 */
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"

#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/usage_data_manager.h"

namespace zafi {

AssessmentListItemInfo assessmentListItemInfo(const AssessmentInfo& info, state::Container& container, Navigator& navigator)
{
    const std::optional<qint64> assessmentId = info.assessmentId;
    const std::optional<qint64> serieId = info.serieId;
    return AssessmentListItemInfo{
        .title = info.name,
        .description = info.description,
        .imageUrl = info.thumbnailUrl,
        .isComplete = info.isComplete,
        .onTap =
            [&container, &navigator, assessmentId, serieId] {
                container.notifier(usageDataManagerProvider).incrementAssessmentsStarted();
                // If both ids are set, the single assessment wins; with neither, no page opens.
                if (assessmentId)
                    navigator.push(AssessmentPage::route(int(*assessmentId)));
                else if (serieId)
                    navigator.push(AssessmentSeriesPage::route(int(*serieId)));
            },
    };
}

} // namespace zafi
