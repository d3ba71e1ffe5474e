/*
 * Serves a list of answer values to QML by row and role, and replaces it as a whole, with no
 * signals when the new list equals the old.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_value_list_model.h"

namespace zafi {

QVariant AssessmentValueListModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, rows outside the list and indexes with a parent, so that the
    // at() below, which requires a row in range, can be reached with a valid one only.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AvailableAssessmentValue& v = _values.at(index.row());
    switch (role) {
    case IdRole: return int(v.id);
    case ValueRole: return v.value;
    case DescriptionRole: return v.description;
    case ImageRole: return v.assessmentValueImage;
    default: return {};
    }
}

QHash<int, QByteArray> AssessmentValueListModel::roleNames() const
{
    return {{IdRole, "id"}, {ValueRole, "value"}, {DescriptionRole, "description"}, {ImageRole, "image"}};
}

const AvailableAssessmentValue* AssessmentValueListModel::at(int index) const
{
    return index >= 0 && index < _values.size() ? &_values.at(index) : nullptr;
}

void AssessmentValueListModel::setValues(const QList<AvailableAssessmentValue>& values)
{
    if (values == _values)
        return;
    // Compared before the assignment, while the old size is still known, but signalled after the
    // reset, so a handler reads the new count. Replacing 4 values by 4 others resets the model
    // without countChanged.
    const bool countMoved = values.size() != _values.size();
    beginResetModel();
    _values = values;
    endResetModel();
    if (countMoved)
        emit countChanged();
}

} // namespace zafi
