/*
 * Turns each delivery of the assessment list into a page status and, when there is data, into two
 * parallel lists: sections for the views and rows with their tap actions, kept here. Both are
 * filled in the same loops, so the section and row numbers passed to tap find the matching action.
 * The stored user id tells a refetch for the same user, which keeps the old rows, from a list for
 * another user, which shows loading.
 */
#include "zafi_components/src/features/assessments/presentation/assessments_page_model.h"

#include "zafi_components/src/features/assessments/application/assessments_providers.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void AssessmentsPageModel::attached()
{
    _list = container().listen(
        assessmentsProvider,
        [this](const state::AsyncValue<QList<AssessmentCategory>>& list) {
            const QString userId = container().read(moduleKeysManagerProvider.select(&ModuleKeys::userId));
            const bool otherUser = list.hasValue() && userId != _dataUserId;
            if (list.status() == state::AsyncStatus::Error) {
                _status = Error;
            } else if (list.status() == state::AsyncStatus::Loading || (list.isLoading() && otherUser)) {
                // A new user's list is not a refresh of the old one.
                _status = Loading;
            } else {
                _status = Data;
                // During a refetch the value is still the earlier one, so the owner is recorded
                // only once loading is over.
                if (!list.isLoading())
                    _dataUserId = userId;
                _rows.clear();
                QList<AssessmentSectionsModel::Section> sections;
                for (const AssessmentCategory& category : list.value()) {
                    QList<AssessmentListItemInfo> rows;
                    AssessmentSectionsModel::Section section{.name = category.name};
                    for (const AssessmentInfo& info : category.assessmentInfos) {
                        AssessmentListItemInfo row = assessmentListItemInfo(info, container(), navigator());
                        section.rows.append({row.title, row.description, row.imageUrl, row.isComplete});
                        rows.append(std::move(row));
                    }
                    _rows.append(rows);
                    sections.append(std::move(section));
                }
                // An equal list leaves the sections untouched although _rows was just rebuilt; the
                // order is the same, so the indexes still match.
                _sections.setSections(sections);
            }
            emit changed();
        },
        true);
}

void AssessmentsPageModel::tap(int section, int row)
{
    // Before the first data _rows is empty, so every index pair is turned away then.
    if (section < 0 || section >= _rows.size() || row < 0 || row >= _rows.at(section).size())
        return;
    // A copy: the tap may change the list this row came from.
    const std::function<void()> onTap = _rows.at(section).at(row).onTap;
    if (onTap)
        onTap();
}

} // namespace zafi
