/*
 * Serves the rows given at construction to views through named roles; the rows are not changed
 * afterwards, so no change signals are needed.
 */
#include "zafi_components/src/features/assessments/presentation/assessment_rows_model.h"

namespace zafi {

QVariant AssessmentRowsModel::data(const QModelIndex& index, int role) const
{
    // Turns away an index that is out of range, has a parent or belongs to another model, which
    // keeps the at() below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = _rows.at(index.row());
    switch (role) {
    case TitleRole: return row.title;
    case DescriptionRole: return row.description;
    case ImageUrlRole: return row.imageUrl;
    case IsCompleteRole: return row.isComplete;
    default: return {};
    }
}

QHash<int, QByteArray> AssessmentRowsModel::roleNames() const
{
    return {{TitleRole, "title"}, {DescriptionRole, "description"}, {ImageUrlRole, "imageUrl"}, {IsCompleteRole, "isComplete"}};
}

} // namespace zafi
