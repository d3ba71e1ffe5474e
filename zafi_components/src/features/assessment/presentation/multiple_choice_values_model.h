#pragma once
// MultipleChoiceValues: one button per value; a tap selects it (again and again).
#include "zafi_components/src/features/assessment/presentation/assessment_values_model.h"

#include <QQmlEngine>

namespace zafi {

class MultipleChoiceValuesModel : public zafi::AssessmentValuesModel {
    Q_OBJECT
    QML_ELEMENT
    // Starts as the value given by the view (a series question answered before), if any.
    Q_PROPERTY(QString selectedValue READ selectedValue WRITE setSelectedValue NOTIFY selectedValueChanged)
public:
    using AssessmentValuesModel::AssessmentValuesModel;
    QString selectedValue() const { return _selected; }
    void setSelectedValue(const QString& value);
    Q_INVOKABLE void choose(int index);

signals:
    void selectedValueChanged();

private:
    QString _selected;
};

} // namespace zafi
