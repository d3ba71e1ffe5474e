/*
 * Selects the value of an opened panel; opening the selected panel again reports its value again
 * without a selectedIndexChanged.
 */
#include "zafi_components/src/features/assessment/presentation/drop_down_values_model.h"

namespace zafi {

void DropDownValuesModel::expansion(int index, bool isExpanded)
{
    if (!isExpanded || index < 0 || index >= count())
        return;
    if (_selected != index) {
        _selected = index;
        emit selectedIndexChanged();
    }
    emit valueChosen(valueAt(index)->value);
}

} // namespace zafi
