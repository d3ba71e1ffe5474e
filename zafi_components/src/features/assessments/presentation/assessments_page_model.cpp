/*
 * Turns the fetched categories into two parallel lists: the texts the views show go to _sections,
 * while the full rows with their tap callbacks stay in _rows. A tap arrives as a pair of positions
 * that is looked up in _rows, so both lists have to be filled from the same categories in the same
 * order.
 */
#include "zafi_components/src/features/assessments/presentation/assessments_page_model.h"

#include "zafi_components/src/features/assessments/application/assessments_providers.h"

namespace zafi {

void AssessmentsPageModel::attached()
{
    watch(assessmentsProvider, &AssessmentsPageModel::present);
}

void AssessmentsPageModel::present(const QList<AssessmentCategory>& categories)
{
    _rows.clear();
    QList<AssessmentSectionsModel::Section> sections;
    for (const AssessmentCategory& category : categories) {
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
    // _rows is complete by now, so a view that reacts to the new sections finds their callbacks in
    // place. It is rebuilt even when equal sections leave the view's models untouched.
    _sections.setSections(sections);
}

void AssessmentsPageModel::tap(int section, int row)
{
    // The section is checked before the row, because the row check itself reads _rows.at(section),
    // and at() must not be given a position outside the list.
    if (section < 0 || section >= _rows.size() || row < 0 || row >= _rows.at(section).size())
        return;
    // A copy: the tap may change the list this row came from.
    const std::function<void()> onTap = _rows.at(section).at(row).onTap;
    if (onTap)
        onTap();
}

} // namespace zafi
