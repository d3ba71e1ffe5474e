/*
 * Stores a tapped value and reports it as the answer; setting selectedValue from the view alone
 * changes the selection without emitting valueChosen.
 */
#include "zafi_components/src/features/assessment/presentation/multiple_choice_values_model.h"

namespace zafi {

void MultipleChoiceValuesModel::setSelectedValue(const QString& value)
{
    if (value == _selected)
        return;
    _selected = value;
    emit selectedValueChanged();
}

void MultipleChoiceValuesModel::choose(int index)
{
    if (index < 0 || index >= count())
        return;
    const QString value = valueAt(index)->value;
    setSelectedValue(value);
    emit valueChosen(value);
}

} // namespace zafi
