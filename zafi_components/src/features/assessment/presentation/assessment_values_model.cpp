#include "zafi_components/src/features/assessment/presentation/assessment_values_model.h"

namespace zafi {

void AssessmentValuesModel::setValues(const QVariantList& values)
{
    if (values == _values)
        return;
    _values = values;
    emit valuesChanged();
    valuesSet();
}

QVariant AssessmentValuesModel::fieldAt(int index, const char* field) const
{
    if (index < 0 || index >= _values.size())
        return {};
    return _values.at(index).toMap().value(QLatin1String(field));
}

QString AssessmentValuesModel::valueAt(int index) const
{
    return fieldAt(index, "value").toString();
}

} // namespace zafi
