/*
 * Swaps the list an input view works on and treats a reset of that list like a swap: both end in
 * changed().
 */
#include "zafi_components/src/features/assessment/presentation/assessment_values_model.h"

namespace zafi {

void AssessmentValuesModel::setValues(AssessmentValueListModel* values)
{
    if (values == _values)
        return;
    // Without this a reset of the former list would still be taken for new values here.
    disconnect(_reset);
    _values = values;
    if (values)
        _reset = connect(values, &QAbstractItemModel::modelReset, this, &AssessmentValuesModel::changed);
    // Also runs for a null list, for which count() is 0.
    changed();
}

void AssessmentValuesModel::changed()
{
    emit valuesChanged();
    valuesSet();
}

} // namespace zafi
